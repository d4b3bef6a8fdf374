#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

// The list of the app's seams (hooks, environment entries, callback sources that a lower layer calls and a higher one
// sets), each with a probe that says whether it is still at its neutral default. The composition root fills it at
// start-up before it connects the seams, so a start-up check can walk it and name any seam nothing connected.
// A seam whose owner does not connect it yet is listed as pending, with who is to set it; one whose real owner comes
// later is set to a named least form (it logs when used) and listed as such, with the form's name. Main thread.
class SeamRegistry {
 public:
  enum class State { Connected, LeastForm, Pending };
  struct Seam {
    std::string name;
    std::string owner;  // who sets it (or, when pending, who is to; for a least form, the form's name)
    State state = State::Connected;
    std::function<bool()> isSet;
    std::function<void()> restoreNeutral;  // empty when the seam has no stored neutral value
  };

  static SeamRegistry& Get();

  // A std::function seam: its value now is taken as the neutral one (call before connecting); it counts as set
  // once it holds a callable of another type than that neutral value (each lambda has its own type).
  template <class F>
  void Add(std::string name, std::string owner, std::function<F>& slot, State state = State::Connected) {
    std::function<F> neutral = slot;
    const std::type_info* neutralType = &neutral.target_type();
    AddProbe(
        std::move(name), std::move(owner),
        [&slot, neutralType] { return static_cast<bool>(slot) && slot.target_type() != *neutralType; },
        [&slot, neutral] { slot = neutral; }, state);
  }
  // A seam set through a function of its owner: the probe asks the owner.
  void AddProbe(std::string name, std::string owner, std::function<bool()> isSet, std::function<void()> restoreNeutral,
                State state = State::Connected);

  const std::vector<Seam>& seams() const { return m_Seams; }
  // Names of the seams listed as connected or set to a least form whose probe says they are still neutral.
  std::vector<std::string> UnsetConnected() const;
  std::vector<const Seam*> Pending() const;
  std::vector<const Seam*> LeastForms() const;

  // Puts every seam with a stored neutral value back to it (latest first) and empties the list.
  void RestoreAndClear();

 private:
  std::vector<Seam> m_Seams;
};
