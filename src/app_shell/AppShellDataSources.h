#pragma once

// The app shell's judgements read the data facade: whether the events tab is the social page by default, and
// whether the player unlocked a picture with a video. Part of the app's start-up (the composition root calls it);
// both answer as the facade does before the save is loaded. It also gives the SDK manager's start the daily-push
// scheduler to make. Main thread.
void ConnectAppShellDataSources();
