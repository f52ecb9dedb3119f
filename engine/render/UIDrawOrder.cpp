/*
 * Walks the object trees and lists the UI graphics in drawing order. Collector.Visit goes depth
 * first, handing canvas, alpha and input flags down, and puts each graphic into the batch of the
 * canvas it draws in. Sorted then orders the batches, joins them and sorts the result by render
 * queue. Both sorts are stable, so hierarchy order settles every tie.
 */
#include "engine/render/UIDrawOrder.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
struct CanvasBatch {
    Canvas* canvas = nullptr;
    int layer = 0;
    int order = 0;
    std::vector<UIDrawEntry> entries;
};

struct Inherited {
    int batch = -1;  // index into the batches; -1 outside any canvas
    Canvas* root = nullptr;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

int QueueOf(const UIDrawEntry& e) { return e.graphic->drawingMaterial().renderQueue(); }

// Canvases keep their order within each queue; a graphic given a higher queue
// draws after every canvas of the lower ones.
void SortByQueue(std::vector<UIDrawEntry>& entries) {
    auto byQueue = [](const UIDrawEntry& a, const UIDrawEntry& b) { return QueueOf(a) < QueueOf(b); };
    // The list is often in order already; the check then spares the sort.
    if (!std::is_sorted(entries.begin(), entries.end(), byQueue))
        std::stable_sort(entries.begin(), entries.end(), byQueue);
}

class Collector {
public:
    // `in` is a copy, so what this object changes reaches its children but not its siblings. The
    // canvas is entered first, so that graphics on the same object land in its batch.
    void Visit(GameObject& go, Inherited in) {
        if (!go.activeInHierarchy()) return;
        if (auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->enabled()) EnterCanvas(*canvas, in);
        for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            in.alpha *= g->alpha;
            in.blocksRaycasts = in.blocksRaycasts && g->blocksRaycasts;
            in.interactable = in.interactable && g->interactable;
        }
        if (in.batch >= 0) {
            // This reference must end before the children are visited: a nested canvas can grow
            // batches_ and move its elements.
            CanvasBatch& batch = batches_[size_t(in.batch)];
            for (Graphic* graphic : go.GetComponents<Graphic>())
                if (graphic->enabled())
                    batch.entries.push_back(
                        {graphic, batch.canvas, in.root, in.alpha, in.blocksRaycasts, in.interactable});
        }
        Transform* t = go.transform();
        for (int i = 0; i < t->childCount(); ++i) Visit(*t->GetChild(i)->gameObject(), in);
    }

    std::vector<UIDrawEntry> Sorted() {
        std::stable_sort(batches_.begin(), batches_.end(), [](const CanvasBatch& a, const CanvasBatch& b) {
            return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
        });
        std::vector<UIDrawEntry> out;
        for (auto& b : batches_) out.insert(out.end(), b.entries.begin(), b.entries.end());
        SortByQueue(out);
        return out;
    }

private:
    void EnterCanvas(Canvas& canvas, Inherited& in) {
        if (in.batch >= 0 && !canvas.overrideSorting) return;  // draws as part of the canvas above
        // A nested canvas that overrides sorting gets its own batch but keeps the outermost canvas
        // as root.
        if (in.batch < 0) in.root = &canvas;
        // The size before push_back is the new batch's index. An index stays right when the vector
        // grows, where a pointer would not.
        in.batch = int(batches_.size());
        batches_.push_back({&canvas, SortingLayers::IndexOf(canvas.sortingLayerName), canvas.sortingOrder, {}});
    }

    std::vector<CanvasBatch> batches_;
};
}  // namespace

std::vector<UIDrawEntry> UIDrawList(World& world) {
    Collector collector;
    for (GameObject* root : world.roots())
        if (!root->isTemplate()) collector.Visit(*root, {});
    return collector.Sorted();
}

std::vector<Graphic*> UIDrawOrder(World& world) {
    std::vector<Graphic*> out;
    for (const auto& e : UIDrawList(world)) out.push_back(e.graphic);
    return out;
}

}  // namespace engine
