#pragma once

#include "paint/processing/Task.h"

struct TaskExtension {
  // Disposes the task once it has completed: a routine on the task managers' host tests IsCompleted every second
  // frame. Null is ignored; without a host a completed task is disposed at once.
  static void DisposeOnComplete(const TaskPtr& task);
};
