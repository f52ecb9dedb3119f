/*
 * Gives renderers their shared behaviour and draws the picture of a component beside a
 * MeshRenderer, moved from local to world space. Only the first MeshSource found is asked; if it
 * has nothing, later ones are not tried.
 */
#include "engine/render/Renderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

Rect Renderer::WorldBounds() {
    // Builds the whole mesh on each call, so it costs as much as preparing a draw; with nothing to
    // draw the bounds are an empty rectangle.
    MeshData mesh;
    const Texture* texture = nullptr;
    if (!BuildWorldMesh(mesh, texture)) return {};
    return mesh.Bounds();
}

void Renderer::CopyUnreflected(const Component& original) {
    Component::CopyUnreflected(original);
    material_ = static_cast<const Renderer&>(original).material_;
}

void Renderer::Reflect(FieldVisitor& v) {
    v.Field("sortingLayerName", sortingLayerName);
    v.Field("sortingOrder", sortingOrder);
    material_.Reflect(v, "material");
}

bool MeshRenderer::BuildWorldMesh(MeshData& out, const Texture*& texture) {
    for (const auto& c : gameObject()->components()) {
        auto* source = dynamic_cast<MeshSource*>(c.get());
        if (!source) continue;
        out.Clear();
        texture = nullptr;
        if (!source->BuildLocalMesh(out, texture) || out.indices.empty()) return false;
        out.Transform(transform()->localToWorldMatrix());
        return true;
    }
    return false;
}

bool MeshRenderer::BuildWorldPieces(std::vector<MeshPiece>& out) {
    for (const auto& c : gameObject()->components()) {
        auto* source = dynamic_cast<MeshSource*>(c.get());
        if (!source) continue;
        // The list may already hold other pieces, which must not be transformed again.
        const size_t first = out.size();
        if (!source->BuildLocalPieces(out)) return false;
        const Matrix4x4 toWorld = transform()->localToWorldMatrix();
        for (size_t i = first; i < out.size(); ++i) out[i].transform = toWorld * out[i].transform;
        return true;
    }
    return false;
}

STORY_REGISTER_COMPONENT(MeshRenderer);

}  // namespace engine
