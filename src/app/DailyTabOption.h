#pragma once

// The daily road behind --open-tab Daily. Before the app starts: the data manager is told to make the daily agent.
// Once the main window shows (before the Daily tab is selected): the tab among the main window's panels is built
// over the agent and the road starts; false, with one log line, without a tab or without daily records.
void PrepareDailyTab();
[[nodiscard]] bool StartDailyTab();
