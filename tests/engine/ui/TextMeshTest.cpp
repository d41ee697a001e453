/*
 * Checks the mesh that an engine::TextMesh component makes from its text: quads centred on the
 * object, textured from the shared font atlas. The fields are plain and set directly, so Mesh()
 * has to notice by itself that one changed; its version number tells whether it built the mesh
 * again.
 */
#include "tests/engine/ui/UiTestKit.h"

namespace uitest {
namespace {

class TextMesh : public UiTest {};

TEST_F(TextMesh, BuildsCentredGlyphQuadsInObjectSpaceWithYUp) {
    auto* sign = world.CreateObject("Sign")->AddComponent<engine::TextMesh>();
    sign->text = "Şehir Merkezi";
    sign->fontSize = 64;
    sign->characterSize = 0.01f;
    const engine::TextMesh::MeshData& mesh = sign->Mesh();
    // Thirteen characters, but the space draws nothing: twelve quads of four vertices and six
    // indices.
    ASSERT_EQ(mesh.vertices.size(), 12u * 4);
    ASSERT_EQ(mesh.indices.size(), 12u * 6);
    EXPECT_EQ(mesh.texture, ui.Fonts().Texture());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : mesh.vertices) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        EXPECT_EQ(v.position.z, 0);
    }
    EXPECT_NEAR(minX, -maxX, 0.05f); // centred on the object
    // A loose upper limit: 13 characters, each as wide as the font size, scaled by characterSize,
    // give 8.32 units.
    EXPECT_LT(maxX - minX, 64 * 13 * 0.01f);
    // The first glyph's top edge is above its bottom edge: y runs up.
    EXPECT_GT(mesh.vertices[0].position.y, mesh.vertices[3].position.y);
    EXPECT_GT(maxY, 0);
    EXPECT_LT(minY, 0);
}

TEST_F(TextMesh, RebuildsOnlyWhenSomethingChanged) {
    auto* sign = world.CreateObject("Sign")->AddComponent<engine::TextMesh>();
    sign->text = "Çıkış";
    // Kept as a number, so that it still holds the old version after later calls to Mesh().
    const uint32_t first = sign->Mesh().version;
    EXPECT_EQ(sign->Mesh().version, first);
    sign->color = {1, 0, 0, 1};
    const engine::TextMesh::MeshData& red = sign->Mesh();
    EXPECT_GT(red.version, first);
    EXPECT_EQ(red.vertices.at(0).color, (engine::Color{1, 0, 0, 1}));
    sign->text = "Giriş";
    // Read without any call that announces the new text: five letters, twenty vertices.
    EXPECT_EQ(sign->Mesh().vertices.size(), 5u * 4);
}

} // namespace
} // namespace uitest
