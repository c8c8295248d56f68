#pragma once

#include <QString>

namespace tv {

// The Quick Help text of the statement window: paragraphs separated by an empty line, lines
// ended by CR LF, starting with a line break and ending with seventy blanks and "End".
QString netWorthHelpText();

} // namespace tv
