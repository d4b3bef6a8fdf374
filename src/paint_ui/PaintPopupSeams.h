#pragma once

// Connects the seams the paint family's popups own: a claimed bonus opens the bonus tip. Called by the composition
// root with the other owners' connections.
void ConnectPaintPopupSeams();
