/*
 * Feeds JSON text straight to Template::Parse, with no resource files, scene or registered
 * component types behind it. A good text yields a node tree whose nodes are read directly or
 * looked up with FindByPath; a bad one yields an error string made of the template name, the JSON
 * path of the fault and a message. LikeWindow is not registered here, so parsing must not depend
 * on the type registry.
 */
#include "engine/io/template.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The ref "Top/Close" points at a node that appears later in the text, so refs can be checked only
// once the whole tree is known.
constexpr const char* kWindow = R"({"format":1,"root":{
  "name":"Panel_Like","layer":5,"tag":"UI",
  "transform":{"position":[0,1,2],"scale":[2,2,1]},
  "components":[{"type":"LikeWindow","fields":{
      "title":"Like","count":3,"closeButton":{"ref":"Top/Close","component":"Button"},
      "icon":{"asset":"UI/Atlas/ui_main"},"self":{"ref":""}}}],
  "children":[
    {"name":"Top","children":[{"name":"Close","active":false}]},
    {"template":"UI/Cell","name":"Cell"},
    {"template":"UI/Cell"}
  ]}})";

TEST(Template, ParsesNodesComponentsAndFieldKinds) {
  const auto t = engine::Template::Parse(kWindow, "UI/Panel_Like");
  ASSERT_TRUE(t) << t.error();
  const auto& root = (*t)->root();
  EXPECT_EQ(root.name, "Panel_Like");
  EXPECT_EQ(root.layer, 5);
  EXPECT_EQ(root.tag, "UI");
  EXPECT_EQ(*root.position, (std::array<float, 3>{0, 1, 2}));
  // A rotation missing from the JSON stays unset, which keeps "not given" apart from a rotation of
  // zero.
  EXPECT_FALSE(root.rotation);
  ASSERT_EQ(root.components.size(), 1u);
  const auto& fields = root.components[0].fields;
  // Fields keep the order of the JSON object, and the indices below rely on it: closeButton is 2
  // and icon is 3.
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_EQ(fields[0].kind, engine::Template::Field::Kind::Value);
  EXPECT_EQ(fields[2].kind, engine::Template::Field::Kind::Ref);
  EXPECT_EQ(fields[2].ref_component, "Button");
  EXPECT_EQ(fields[3].kind, engine::Template::Field::Kind::Asset);
  EXPECT_EQ(fields[3].asset, "UI/Atlas/ui_main");
  EXPECT_EQ(root.children[2].nested_template, "UI/Cell");
  EXPECT_FALSE(root.children[0].children[0].active);

  EXPECT_EQ((*t)->FindByPath("Top/Close")->name, "Close");
  // Compares addresses: the empty path gives the root node itself, and other paths start below it,
  // without the root's own name.
  EXPECT_EQ((*t)->FindByPath(""), &root);
  EXPECT_EQ((*t)->FindByPath("Cell"), &root.children[1]);  // a nested root named by its parent
  EXPECT_FALSE((*t)->FindByPath("Cell/Inner"));            // never inside a nested template
  EXPECT_FALSE((*t)->FindByPath("Top/Missing"));
}

TEST(Template, ShapeErrorsNameTheFileAndJsonPath) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Layer 32 is the first value past the range. List positions become indices in the path, so the
  // empty template two levels down is reported at $.root.children[0].children[0].template.
  const Case cases[] = {
      {R"({"format":2,"root":{"name":"a"}})", "template 'T': $.format: expected format 1"},
      {R"({"format":1})", "template 'T': $: missing key 'root'"},
      {R"({"format":1,"root":{"name":"a","colour":1}})", "template 'T': $.root.colour: unknown key"},
      {R"({"format":1,"root":{}})", "template 'T': $.root: missing key 'name'"},
      {R"({"format":1,"root":{"name":"a","layer":32}})", "template 'T': $.root.layer: expected a layer 0..31"},
      {R"({"format":1,"root":{"name":"a","transform":{"position":[1,2]}}})",
       "template 'T': $.root.transform.position: expected a list of 3 numbers"},
      {R"({"format":1,"root":{"name":"a","components":[{"fields":{}}]}})",
       "template 'T': $.root.components[0].type: expected a type name"},
      {R"({"format":1,"root":{"name":"a","components":[{"type":"X","fields":{"f":{"ref":"b"}}}]}})",
       "template 'T': $.root.components[0].fields.f: unresolved ref 'b'"},
      {R"({"format":1,"root":{"name":"a","children":[{"name":"b","children":[{"template":""}]}]}})",
       "template 'T': $.root.children[0].children[0].template: expected a resource path"},
      {R"({"format":1,"root":{"template":"x"}})", "template 'T': $.root: the root cannot be another template"},
  };
  for (const Case& c : cases) {
    const auto t = engine::Template::Parse(c.text, "T");
    EXPECT_FALSE(t) << c.text;
    EXPECT_EQ(t.error(), c.error);
  }
  // For broken JSON just the start of the text is fixed: rfind with position 0 is a "starts with"
  // test, and the wording after it is left open.
  EXPECT_EQ(engine::Template::Parse("{", "T").error().rfind("template 'T': $: ", 0), 0u);
}

}  // namespace
