// fusetool --portable: a folder that runs the game on a Linux desktop that
// has none of the runtime's libraries installed.
//
//   OUTDIR/NAME          the bound game (NAME: the script's name less ".lua"),
//                        its libraries looked up in $ORIGIN/lib first
//   OUTDIR/lib/          the shared libraries a desktop lacks (shared_libraries.h),
//                        each looking for its own in $ORIGIN
//   OUTDIR/licences/     the copyright files of the packages they come from
//   OUTDIR/README.txt    how to start it
//   OUTDIR.tar.gz        the folder, packed
#pragma once

#include <string>
#include <vector>

#include "vexo/bound_store.h"

namespace fusetool {

void writePortableFolder(const std::string& runtimePath, const std::string& scriptPath, std::string script,
                         const std::vector<vexo::FileToStore>& files, std::string outDir);

}  // namespace fusetool
