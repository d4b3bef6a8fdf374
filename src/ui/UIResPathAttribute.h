#pragma once

#include <string>
#include <string_view>

// Where each window class's template lives, relative to the resource root (the window manager loads it from
// there). Window classes are found by their class name; a class not listed has no template path unless its
// registration gives one.
class UIResPathAttribute {
 public:
  explicit UIResPathAttribute(std::string resourcePath) : m_Path(std::move(resourcePath)) {}
  const std::string& path() const { return m_Path; }

  // The listed path of a window class ("UI/Common/Panel_MessageBox" for LVWindow_MessageBox); empty when not listed.
  static std::string PathOf(std::string_view className);

 private:
  std::string m_Path;
};
