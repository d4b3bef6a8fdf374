#include "app/AppLeastForms.h"

namespace least_form {

// Every named form has been replaced by its owner; a seam whose owner comes later sets its form here, writing one
// information line (engine::WriteLog, LogType::Log) on its first use.
void SetAll() {}

}  // namespace least_form
