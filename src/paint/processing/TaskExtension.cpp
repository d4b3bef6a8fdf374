/*
 * Queues a task with the host for disposal; with no host, a task still running is left as it is.
 */
#include "paint/processing/TaskExtension.h"

#include "paint/processing/LV_TaskMgrHost.h"

void TaskExtension::DisposeOnComplete(const TaskPtr& task) {
  if (!task) return;
  if (auto* host = LV_TaskMgrHost::InstanceNotAutoCreate()) {
    host->DisposeOnComplete(task);
  } else if (task->IsCompleted()) {
    task->Dispose();
  }
}
