// Printing to a PDF file, where there is no printer or Print Setup chose a file: every document
// gets a fresh, dated name that the user confirms in a save dialog, and an existing file is
// replaced only when the user says so.
#pragma once

#include <QDateTime>
#include <QString>

namespace zr60b {

class Printer;
class Prompts;

// "ZR60B chart 2026-12-12 14-03.pdf" in `folder`, with " (2)", " (3)"... added while a file of
// that name exists.
QString printFileName(const QString& folder, const QString& document, const QDateTime& when);

// When the printer prints to a file, asks for the file and gives it to the printer; false when
// the user cancelled (the document is then not printed). True at once for a real printer.
bool choosePrintFile(Prompts& prompts, Printer& printer, const QString& document);

}  // namespace zr60b
