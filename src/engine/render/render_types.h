#pragma once

namespace engine {

// Registers the render and physics components with the type registry, so templates can build them and copies keep
// their fields: "Camera", "MeshRenderer" (mesh "Quad"; "material": {"shader", "color", "mainTexture": {"asset"}}),
// "SpriteRenderer" ("sprite": {"asset"} or {"atlas", "sprite"}), "BoxCollider", "SphereCollider",
// "CapsuleCollider", "Rigidbody". Once per process; later calls do nothing.
void RegisterRenderTypes();

}  // namespace engine
