// The last-write file "Opros.txt": the 34 values last written whole into a radio, one decimal line each.
#pragma once

#include "tuner/ParamBlock.h"

#include <QString>

namespace tuner {

// The file in the Windows directory.
QString OprosFilePath();

// Creates or replaces the file with 34 lines, each value in decimal and CR LF after every line.
// Creating, writing and closing each raise their own EInOutError.
void WriteOprosFile(const QString& path, ConstParamSpan block);

// Reads 34 values into the block, each stored as it is read: blanks, tabs and line ends (codes up to 32)
// are skipped, the next run of at most 32 other characters is taken by the value rule and the rest of
// its line skipped. Values after the end of the file read as 0. EInOutError "File not found" for a
// missing file, "Invalid numeric input" for a run that is no number (entries before it replaced).
void ReadOprosFile(const QString& path, ParamSpan block);

} // namespace tuner
