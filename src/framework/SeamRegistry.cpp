/*
 * Keeps one process-wide list of seams in the order they were added, with names unique. The
 * queries filter that list by state, and UnsetConnected also runs the probes at the time of the
 * call.
 */
#include "framework/SeamRegistry.h"

#include "engine/core/log.h"

SeamRegistry& SeamRegistry::Get() {
  static SeamRegistry registry;
  return registry;
}

void SeamRegistry::AddProbe(std::string name, std::string owner, std::function<bool()> isSet,
                            std::function<void()> restoreNeutral, State state) {
  for (const Seam& s : m_Seams) {
    if (s.name == name) {
      LOG_WARNING("SeamRegistry: '" + name + "' is listed twice; the second entry is ignored");
      return;
    }
  }
  m_Seams.push_back({std::move(name), std::move(owner), state, std::move(isSet), std::move(restoreNeutral)});
}

std::vector<std::string> SeamRegistry::UnsetConnected() const {
  std::vector<std::string> out;
  // An entry without a probe counts as unset.
  for (const Seam& s : m_Seams)
    if (s.state != State::Pending && !(s.isSet && s.isSet())) out.push_back(s.name);
  return out;
}

// The pointers lead into m_Seams, so use them before another seam is added or the list is cleared.
std::vector<const SeamRegistry::Seam*> SeamRegistry::Pending() const {
  std::vector<const Seam*> out;
  for (const Seam& s : m_Seams)
    if (s.state == State::Pending) out.push_back(&s);
  return out;
}

std::vector<const SeamRegistry::Seam*> SeamRegistry::LeastForms() const {
  std::vector<const Seam*> out;
  for (const Seam& s : m_Seams)
    if (s.state == State::LeastForm) out.push_back(&s);
  return out;
}

void SeamRegistry::RestoreAndClear() {
  // Should two names cover one slot, the entry added first is restored last, so its earlier
  // neutral value wins.
  for (auto it = m_Seams.rbegin(); it != m_Seams.rend(); ++it)
    if (it->restoreNeutral) it->restoreNeutral();
  m_Seams.clear();
}
