// What a PSD file's header and sections claim and whether the file holds
// them. FreeImage's PSD reader trusts the section lengths: it allocates what
// the colour mode section claims (gigabytes, from a few bytes of file) and
// reads resource blocks past the end of their section, and it decodes a
// run-length encoded row until its line is full, past the row's bytes.
#pragma once

#include "decoding/image_stream.h"

namespace vexo::decoding {

// A version 1 or 2 header with 1 to 56 channels of 1, 8, 16 or 32 bits;
// the colour mode, image resource and layer sections each within the file
// and every resource block within its section; the image data's compression
// field present, and run-length encoded rows, where they are, whole.
bool psdLayoutWhole(Bytes bytes);

}  // namespace vexo::decoding
