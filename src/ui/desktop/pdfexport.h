// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// `numarill --export-pdf TAPEFILE OUT.pdf`: writes the PDF that Export as PDF
// would write of that tape (in the display format and tape font of the settings
// file, in the user's number conventions) and ends without opening a window.
// It runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another, so it
// needs no display. Returns the exit status: 0 done, 1 the tape could not be
// read or the PDF not written (the message goes to standard error), 2 wrong
// arguments.
// `arguments` are those after --export-pdf; `programName` is argv[0].
int runExportPdf(const std::vector<std::string>& arguments, char* programName);
