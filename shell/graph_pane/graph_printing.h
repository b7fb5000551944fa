// Printing the graph's vector picture on a page.
#pragma once

class QPrinter;
struct TVectorPicture;

/// The pane's pixels to the inch on paper: the picture is drawn for a page at this resolution,
/// so that its labels and lines print at the sizes they have on the screen.
constexpr double PaperDpi = 96;

/// Prints Picture on one page of Printer, as large as fits, keeping its proportions. False when
/// the printer cannot be started.
bool PrintVectorPicture(QPrinter& Printer, const TVectorPicture& Picture);
