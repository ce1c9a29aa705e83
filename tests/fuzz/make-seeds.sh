#!/bin/sh
# Makes the seed corpora in corpus/<target>/ from the test fixtures and a few
# typical inputs. The script-function seeds (corpus/fuzz_script_functions/)
# are the 60 largest inputs of a short run's merged corpus, kept as they are.
set -e
cd "$(dirname "$0")"
fixtures=../fixtures
seed() { mkdir -p "corpus/$1"; printf -- "$3" > "corpus/$1/$2"; }

seed fuzz_bound_script plain 'print("hi")\r\n  x = 1  \n'
seed fuzz_bound_script bound 'print("hi")\nvexobind28          '
seed fuzz_bound_script negative 'a\nb\nvexobind-12         '
seed fuzz_bound_script marker-only 'vexobind'
# A store of one file, a.txt, after two runtime bytes.
seed fuzz_bound_script store 'RThi\012\000\000\000\000\000\000\000\000\003\000\000\000\000\000\000\000zzo\355\005\000\000\000a.txtvexofile\003\000\000\000\000\000\000\000\035\000\000\000\000\000\000\000\001\000\000\000\045\225\362r'

for text in 12 ' -3.5e2 ' 1e400 '+.5' '7.' 0x10 abc '1e' '--1'; do
  seed fuzz_val "$(printf '%s' "$text" | od -An -tx1 | tr -d ' \n')" "$text"
done

seed fuzz_shell_words plain 'ls -l /tmp'
seed fuzz_shell_words quoted "echo 'a b' \"c d\" it's"
seed fuzz_shell_words separators 'x\t\ty\r\n z'
seed fuzz_shell_words output 'one\r\ntwo\rthree\nfour'

seed fuzz_ide_command_line paths '"/usr/bin/vexo" "my script.lua"'
seed fuzz_ide_command_line words 'a "b c" d "'
seed fuzz_ide_command_line output 'one\r\ntwo\rthree\n\xc3\xa9'

seed fuzz_ide_colour_file colours '16777215\n0\n255\n32768\n8421504\n0\n'
seed fuzz_ide_colour_file short '-1\n 2 3\n'
seed fuzz_ide_colour_file bad '12\nx\n'
seed fuzz_ide_colour_file huge '99999999999\n'

# Mono-font sheets: width byte, depth byte (value % 4 + 1 bytes a pixel), pen
# x and y, then the pixels. A 32-bit sheet 8 wide, 3 rows: two marker runs.
m='\377\000\377\000' k='\000\000\000\000' w='\377\377\377\000'
seed fuzz_mono_font runs "\007\003\002\000\003\000$m$m$k$m$k$k$m$m$w$k$w$k$w$w$k$w$k$w$k$k$k$w$k$k"
seed fuzz_mono_font all-magenta "\003\003\000\000\000\000$m$m$m$m$k$w$w$k"
seed fuzz_mono_font grey "\017\000\372\377\020\000\001\002\003\004\005\006\007\010\011\012\013\014\015\016\017\020\021\022\023\024\025\026\027\030\031\032\033\034\035\036\037\040"

# Image files: the first byte picks the file name (1: a Targa extension).
mkdir -p corpus/fuzz_image_decoder
for file in "$fixtures"/images/picture*.*; do
  case "$file" in *.tga) name='\001' ;; *) name='\000' ;; esac
  { printf "$name"; cat "$file"; } > "corpus/fuzz_image_decoder/$(basename "$file")"
done

mkdir -p corpus/fuzz_sound_file
cp "$fixtures/sound/tone.ogg" corpus/fuzz_sound_file/tone.ogg
# A RIFF WAVE of 8 mono 8-bit samples.
seed fuzz_sound_file tone.wav 'RIFF\054\000\000\000WAVEfmt \020\000\000\000\001\000\001\000\021\053\000\000\021\053\000\000\001\000\010\000data\010\000\000\000\200\377\200\000\200\377\200\000'
seed fuzz_sound_file midi-header 'MThd\000\000\000\006\000\000\000\001\000\140MTrk\000\000\000\004\000\377\057\000'
