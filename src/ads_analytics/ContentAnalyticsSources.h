#pragma once

// The analytics' readers of the data layer, registered by the services (which may see it) rather than by the
// data layer (which may not see them). Each reaches its data when asked and answers neutrally without it.

// The player save's answers: ad tokens, painted pictures, once-only events, attributes, the promotion minute.
void RegisterPlayerSaveAnalyticsSources();
// The remote configuration's threshold lists (ServerConfigHelper).
void RegisterServerConfigAnalyticsSources();
