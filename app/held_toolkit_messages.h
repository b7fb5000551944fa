// The toolkit's messages while the window's application starts (no runtime folder, a theme not
// found), held back until the command line is read: a command line that is refused is answered
// with why alone, as the batch mode's is.
#pragma once

/// From now on the toolkit's messages are kept, not printed; a fatal one prints them all.
void HoldToolkitMessages();
/// Prints the messages kept when Show says so, else drops them; later ones print as usual.
void ReleaseToolkitMessages(bool Show);
