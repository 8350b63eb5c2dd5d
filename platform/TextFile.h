// Windows-1251 text files with CR LF line ends, and the file error texts users know from the original.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// "Cannot <verb> file "<name>". <reason>", the reason the OS text in English for the error number,
// e.g. fileErrorText("open", "/x/plan.ini", EACCES) gives "Cannot open file "/x/plan.ini". Permission denied".
QString fileErrorText(const QString& verb, const QString& fileName, int osError);
// Throws EInOutError with that text.
[[noreturn]] void throwFileError(const QString& verb, const QString& fileName, int osError);

// Writes each line followed by CR LF, replacing the file; EInOutError "Cannot create file ..." on failure.
void SaveLinesToFile(const QStringList& lines, const QString& fileName);
// Lines ended by CR LF, LF or CR; a last line without an end counts. EInOutError "Cannot open file ...".
QStringList LoadLinesFromFile(const QString& fileName);

// Creates the file empty, or truncates it; EInOutError "Cannot create file ..." when that fails.
void CreateEmptyFile(const QString& fileName);
// Opens the file for reading and writing and closes it again; EInOutError "Cannot open file ..." when
// it cannot be (missing, read-only, no permission).
void TestOpenReadWrite(const QString& fileName);

// Characters without a Windows-1251 code become '?'.
QByteArray ToWin1251(const QString& text);
QString FromWin1251(const QByteArray& bytes);

// The text split into lines at CR LF, LF or CR.
QStringList SplitLines(const QString& text);

} // namespace platform
