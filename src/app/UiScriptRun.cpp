/*
 * Carries a UI script through a run: Load parses it into a player, Attach hooks that player into
 * the host's frames, and Finish weighs its outcome against the host's exit code. Without a loaded
 * script the last two change nothing.
 */
#include "app/UiScriptRun.h"

#include <cstdio>

#include "engine/window/desktop_host.h"
#include "ui/driver/UiScript.h"

bool UiScriptRun::Load(const std::string& file) {
  m_File = file;
  UiScript script = LoadUiScript(file);
  if (!script.ok()) {
    std::fprintf(stderr, "brimvale: ui script %s: %s\n", file.c_str(), FormatUiScriptError(*script.error).c_str());
    return false;
  }
  m_Player = std::make_unique<UiScriptPlayer>(std::move(script.steps));
  return true;
}

void UiScriptRun::Attach(engine::HostRunOptions& run) {
  // The hook keeps a raw pointer, so this object must outlive the host's run.
  UiScriptPlayer* player = m_Player.get();
  if (player) run.before_frame = [player] { return player->BeforeFrame(); };
}

int UiScriptRun::Finish(int hostCode) const {
  if (!m_Player) return hostCode;
  if (m_Player->failed()) {
    std::fprintf(stderr, "brimvale: ui script %s: %s\n", m_File.c_str(), m_Player->failure().c_str());
    return 1;
  }
  // Neither failed nor finished means the host stopped first, for example when --frames ran out.
  if (!m_Player->finished()) {
    std::fprintf(stderr, "brimvale: ui script %s: line %d: the run ended before the script did\n", m_File.c_str(),
                 m_Player->currentLine());
    return 1;
  }
  if (hostCode == 0)
    std::printf("brimvale: ui script %s done: %zu steps in %ld frames\n", m_File.c_str(), m_Player->stepCount(),
                m_Player->frames());
  return hostCode;
}
