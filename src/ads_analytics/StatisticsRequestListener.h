#pragma once

// Sends the analytics reports that the layers below raise on the StatisticsRequest hub, through the same facades
// they called before (StatisticsHelper, EventMgr). A world reset drops the handlers: Register runs once per world
// (the services' start-up); a second call in the same world replaces the handlers, so nothing is sent twice.
struct StatisticsRequestListener {
  static void Register();
};
