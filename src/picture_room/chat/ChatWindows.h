#pragma once

// The comment windows (Panel_Chat with its bubble editor, Panel_ChatMessage) and the feed item's component, by
// class and type name.
void RegisterChatWindows();
