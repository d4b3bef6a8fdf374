// App code keeps engine objects (scene objects and components) by engine::Handle or looks them up when it uses
// them; a raw pointer is valid only until the destroy pass after the object's Destroy, so one stored in a member
// outlives what it points at. This scan over the app's headers keeps that rule: it finds every class member whose
// type names a raw pointer to an engine object type (the engine's object, scene object and component classes and
// every class of src/ derived from them), in plain, array or template form.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(BRIMVALE_SOURCE_DIR) / "src";

// Members allowed to hold a raw engine-object pointer, each with the reason written down in docs/architecture.md.
struct AllowedMember {
  std::string header;  // relative to src/
  std::string member;
};
const AllowedMember kAllowed[] = {
    // Cleared by the singleton's own OnDestroy before the memory goes, so Instance() can still answer an object
    // that is pending destroy until the pass.
    {"framework/SceneSingleton.h", "_instance"},
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Comments, string and character literals and preprocessor lines become blanks (line breaks are kept).
std::string StripNonCode(const std::string& text) {
  std::string out(text.size(), ' ');
  enum class S { Code, Line, Block, Str, Chr } s = S::Code;
  bool lineStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char n = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '\n') out[i] = '\n';
    switch (s) {
      case S::Code:
        if (c == '/' && n == '/') s = S::Line;
        else if (c == '/' && n == '*') s = S::Block, ++i;
        else if (c == '"') s = S::Str;
        else if (c == '\'') s = S::Chr;
        else if (c == '#' && lineStart) s = S::Line;
        else if (c != '\n') out[i] = c;
        break;
      case S::Line:
        if (c == '\n') s = S::Code;
        break;
      case S::Block:
        if (c == '*' && n == '/') s = S::Code, ++i;
        break;
      case S::Str:
      case S::Chr:
        if (c == '\\') ++i;
        else if (c == (s == S::Str ? '"' : '\'')) s = S::Code;
        break;
    }
    if (c == '\n') lineStart = true;
    else if (c != ' ' && c != '\t') lineStart = false;
  }
  return out;
}

// Every class or struct declared with bases in the text: name -> base names (last component, no template part).
void CollectBases(const std::string& code, std::map<std::string, std::set<std::string>>& bases) {
  static const std::regex decl(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:([^;{]*)\{)");
  static const std::regex base(R"((?:public|protected|private)?\s*(?:virtual\s+)?((?:\w+::)*\w+)\s*(?:<[^,{]*>)?)");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), decl); it != std::sregex_iterator(); ++it) {
    const std::string list = (*it)[2];
    for (auto b = std::sregex_iterator(list.begin(), list.end(), base); b != std::sregex_iterator(); ++b) {
      std::string name = (*b)[1];
      if (const auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
      if (!name.empty() && name != "public" && name != "protected" && name != "private") bases[(*it)[1]].insert(name);
    }
  }
}

std::set<std::string> EngineObjectTypes(const std::map<std::string, std::set<std::string>>& bases) {
  std::set<std::string> types = {"Object", "SceneObject", "Component", "Behaviour", "Transform"};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, of] : bases) {
      if (types.count(name)) continue;
      if (std::any_of(of.begin(), of.end(), [&](const std::string& b) { return types.count(b) > 0; })) {
        types.insert(name);
        grew = true;
      }
    }
  }
  return types;
}

struct Finding {
  int line = 0;
  std::string member;
  std::string declaration;
};

std::string Trimmed(std::string s) {
  s = std::regex_replace(s, std::regex(R"(\s+)"), " ");
  s = std::regex_replace(s, std::regex(R"(^\s+|\s+$)"), "");
  return s;
}

// The text with every match of `re` turned into blanks of the same length (positions stay).
std::string BlankOut(std::string text, const std::regex& re) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    spans.emplace_back(static_cast<std::size_t>(it->position(0)), static_cast<std::size_t>(it->length(0)));
  for (const auto& [at, length] : spans) text.replace(at, length, length, ' ');
  return text;
}

// The member declarations (at class scope, not inside a function body) of stripped header code that name a raw
// pointer to one of `types`.
std::vector<Finding> RawEngineMembers(const std::string& code, const std::set<std::string>& types) {
  std::string names;
  for (const auto& t : types) names += (names.empty() ? "" : "|") + t;
  const std::regex rawPointer("\\b(?:" + names + ")\\s*(?:const\\s*)?\\*");
  static const std::regex access(R"(\b(?:public|protected|private)\s*:(?!:))");
  static const std::regex opensClass(R"(\b(?:class|struct|union)\b[^()]*$)");
  static const std::regex opensEnum(R"(\benum\b)");
  static const std::regex skipped(R"(^\s*(?:using|typedef|friend|static_assert|template\b[^;]*\b(?:class|struct)\b))");
  static const std::regex lastName(R"((\w+)\s*(?:\[[^\]]*\]\s*)*$)");

  std::vector<Finding> found;
  std::vector<bool> classScope;  // one entry per open brace
  std::size_t start = 0;
  auto lineOf = [&](std::size_t pos) {
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
  };
  auto check = [&](std::string statement, std::size_t pos) {
    statement = BlankOut(statement, access);
    if (std::regex_search(statement, skipped)) return;
    const std::string head = statement.substr(0, statement.find('='));
    if (head.find('(') != std::string::npos) return;  // a function, or a function type
    std::smatch pointer;
    if (!std::regex_search(head, pointer, rawPointer)) return;
    std::smatch name;
    const std::string h = Trimmed(head);
    found.push_back({lineOf(pos + static_cast<std::size_t>(pointer.position(0))),
                     std::regex_search(h, name, lastName) ? name[1].str() : h, Trimmed(statement)});
  };
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c != '{' && c != '}' && c != ';') continue;
    const std::string statement = code.substr(start, i - start);
    const bool inClass = !classScope.empty() && classScope.back();
    if (c == '{') {
      const std::string flat = BlankOut(statement, access);
      const bool isClass = std::regex_search(flat, opensClass) && !std::regex_search(flat, opensEnum);
      // `T* member{...};` at class scope: a brace-initialised member.
      if (inClass && !isClass && flat.find('(') == std::string::npos && !std::regex_search(flat, opensEnum))
        check(statement, start);
      classScope.push_back(isClass);
    } else if (c == '}') {
      if (!classScope.empty()) classScope.pop_back();
    } else if (inClass) {
      check(statement, start);
    }
    start = i + 1;
  }
  return found;
}

struct ScanResult {
  std::set<std::string> types;
  std::vector<std::string> violations;
  int headers = 0;
};

ScanResult ScanAppHeaders() {
  std::map<std::string, std::set<std::string>> bases;
  std::map<fs::path, std::string> headers;
  for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot)) {
    const fs::path& p = entry.path();
    if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
    std::string code = StripNonCode(ReadFile(p));
    CollectBases(code, bases);
    const std::string rel = fs::relative(p, kSourceRoot).generic_string();
    if (p.extension() == ".h" && rel.rfind("engine/", 0) != 0) headers[rel] = std::move(code);
  }
  ScanResult result;
  result.types = EngineObjectTypes(bases);
  // In a class template that is itself an engine object type (SceneSingleton<T>: T derives from it), the template
  // parameter names an engine object type too.
  static const std::regex templated(R"(template\s*<\s*(?:class|typename)\s+(\w+)\s*>\s*(?:class|struct)\s+(\w+))");
  for (const auto& [rel, code] : headers) {
    ++result.headers;
    std::set<std::string> types = result.types;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), templated); it != std::sregex_iterator(); ++it)
      if (result.types.count((*it)[2])) types.insert((*it)[1]);
    for (const Finding& f : RawEngineMembers(code, types)) {
      const bool allowed = std::any_of(std::begin(kAllowed), std::end(kAllowed), [&](const AllowedMember& a) {
        return a.header == rel.string() && a.member == f.member;
      });
      if (!allowed)
        result.violations.push_back("src/" + rel.string() + ":" + std::to_string(f.line) + ": " + f.declaration);
    }
  }
  return result;
}

std::set<std::string> Members(const std::string& header) {
  std::set<std::string> names;
  for (const Finding& f : RawEngineMembers(StripNonCode(header), {"SceneObject", "Text", "LV_DrawMgr"}))
    names.insert(f.member);
  return names;
}

TEST(StoredEnginePointers, TheScanFindsMembersAndOnlyMembers) {
  struct Case {
    const char* what;
    const char* header;
    std::set<std::string> flagged;
  } cases[] = {
      {"plain member", "class A { engine::SceneObject* root = nullptr; };", {"root"}},
      {"const pointee, brace initialiser", "struct A { const engine::Text* label{}; };", {"label"}},
      {"in a template argument", "class A {\n private:\n  std::vector<LV_DrawMgr*> items;\n};", {"items"}},
      {"in an atomic, static", "class A { static std::atomic<LV_DrawMgr*> s; };", {"s"}},
      {"array", "class A { engine::Text* labels[3]; };", {"labels"}},
      {"nested struct", "class A { struct B { engine::Text* t; }; B b; };", {"t"}},
      {"handle", "class A { engine::Handle<engine::SceneObject> root; };", {}},
      {"accessor and parameter", "class A { engine::Text* label() const; void Set(engine::Text* t); };", {}},
      {"local in an inline body", "class A { void F() { engine::SceneObject* o = Find(); o->Go(); } };", {}},
      {"function type", "class A { std::function<void(engine::Text*)> onText; };", {}},
      {"comment and text", "class A {\n  // engine::Text* old;\n  const char* s = \"Text* t;\";\n};", {}},
      {"namespace scope", "namespace n { engine::SceneObject* g = nullptr; }", {}},
      {"other type", "class A { engine::TextStyle* style; PictureData* data; };", {}},
      {"enum class beside", "enum class E { a, b };\nclass A { engine::Text* t; };", {"t"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Members(c.header), c.flagged) << c.what;
}

TEST(StoredEnginePointers, NoAppHeaderStoresARawEngineObjectPointer) {
  const ScanResult scan = ScanAppHeaders();
  ASSERT_GT(scan.headers, 100) << "the scan found too few headers under " << kSourceRoot;
  // The derived types are found from the sources: a sample of engine and app components.
  for (const char* type : {"Behaviour", "Camera", "Text", "AudioSource", "MeshRenderer", "LV_DrawMgr", "LVLoop"})
    EXPECT_TRUE(scan.types.count(type)) << type << " is not seen as an engine object type";
  std::string list;
  for (const auto& v : scan.violations) list += "\n  " + v;
  EXPECT_TRUE(scan.violations.empty())
      << "members that keep raw engine-object pointers (hold an engine::Handle, or look the object up at use):" << list;
}

}  // namespace
