/*
 * Opens, stacks, updates and closes forms, each known by a serial id. OpenUIForm reuses a live
 * instance or files a request in loading_; when the prefab arrives, OnLoaded turns that request
 * into an instance, a record in forms_ and an entry in its group. forms_ owns the records while
 * the groups hold plain pointers to them, so a record must leave its group before it is erased. A
 * record whose logic is gone counts as destroyed: lookups skip it, and the next Update removes it.
 */
#include "framework/ui/UIManager.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "framework/event/EventBus.h"
#include "framework/resource/ResourceLoader.h"
#include "framework/ui/UIFormEvents.h"

namespace framework {

UIManager::UIManager(ResourceLoader& resources, EventBus& events) : resources_(resources), events_(events) {}

void UIManager::SetInstanceRoot(engine::Transform* root) {
    instanceRoot_ = root;
    for (auto& g : groups_)
        if (engine::GameObject* r = g->root()) r->transform()->SetParent(root, false);
}

engine::Transform* UIManager::instanceRoot() {
    // Held weakly, so the canvas is made on first use and again if the old one has been destroyed.
    if (!instanceRoot_) {
        auto* root = engine::Engine::Current().world().CreateGameObject("UI Form Instances", nullptr, true);
        root->AddComponent<engine::Canvas>();
        instanceRoot_ = root->transform();
    }
    return instanceRoot_.get();
}

bool UIManager::AddUIGroup(std::string name, int depth) {
    if (HasUIGroup(name)) {
        engine::Log::Warning("UI group '{}' already exists.", name);
        return false;
    }
    auto* root = engine::Engine::Current().world().CreateGameObject("UI Group - " + name, instanceRoot(), true);
    static_cast<engine::RectTransform*>(root->transform())->StretchToParent();
    groups_.push_back(std::make_unique<UIGroup>(std::move(name), depth, root, AttachGroupHelper(*root)));
    return true;
}

UIGroupHelper* UIManager::AttachGroupHelper(engine::GameObject& root) const {
    auto made = engine::ComponentRegistry::Create(groupHelperTypeName_);
    // A null result and a component of another type both fail this test, since dynamic_cast of
    // null gives null. The component is handed to the object only after the check.
    if (!dynamic_cast<UIGroupHelper*>(made.get())) {
        engine::Log::Warning("'{}' is not a UI group helper; using the plain one.", groupHelperTypeName_);
        return root.AddComponent<UIGroupHelper>();
    }
    return static_cast<UIGroupHelper*>(root.Attach(std::move(made)));
}

std::vector<UIGroup*> UIManager::GetAllUIGroups() const {
    std::vector<UIGroup*> all;
    for (const auto& g : groups_) all.push_back(g.get());
    return all;
}

UIGroup* UIManager::GetUIGroup(std::string_view name) const {
    for (auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

// Three outcomes: a live form is reopened in the group it already has, a pending one returns its
// first id and keeps its first user data, and otherwise a new load starts. So groupName,
// logicTypeName and priority count only for a new load, apart from the check that the group
// exists.
int UIManager::OpenUIForm(std::string assetName, std::string groupName, std::any userData, std::string logicTypeName,
                          int priority) {
    if (!HasUIGroup(groupName)) {
        engine::Log::Error("UI group '{}' does not exist; form '{}' is not opened.", groupName, assetName);
        return 0;
    }
    if (UIForm* existing = GetUIForm(assetName)) {
        ReopenUIForm(existing, userData);
        return existing->serialId();
    }
    for (auto& [serial, l] : loading_)
        if (l.assetName == assetName) {
            engine::Log::Warning("UI form '{}' is still loading; it opens once.", assetName);
            return serial;
        }
    const int serial = nextSerialId_++;
    // The record takes a copy of assetName, which is moved into the load call next, and it must
    // exist before the callbacks look for it.
    loading_[serial] = {assetName, std::move(groupName), std::move(logicTypeName), std::move(userData)};
    resources_.LoadAsset(
        std::move(assetName), AssetKind::Prefab,
        {[this, serial](const std::string&, const Asset& asset, const std::any&) { OnLoaded(serial, asset); },
         [this, serial](const std::string&, const std::string& error, const std::any&) {
             OnLoadFailed(serial, error);
         }},
        {}, priority);
    return serial;
}

// The stack is refreshed before OnOpen, so the form already has its new depth when it opens.
// OnInit does not run again and no success event is fired.
void UIManager::ReopenUIForm(UIForm* form, const std::any& userData) {
    form->group()->MoveToTop(form);
    form->group()->Refresh();
    form->logic()->OnOpen(userData);
}

void UIManager::OnLoaded(int serialId, const Asset& asset) {
    auto it = loading_.find(serialId);
    if (it == loading_.end()) return;  // closed while loading
    // Taken out of loading_ first, so the form no longer counts as loading when its logic or event
    // handlers run.
    const Loading l = std::move(it->second);
    loading_.erase(it);

    UIGroup* group = GetUIGroup(l.groupName);
    engine::GameObject* prefab = asset.prefab();
    // The group itself was checked in OpenUIForm and groups are never removed; only its object can
    // have been destroyed since.
    if (!prefab || !group->root()) return Fail(serialId, l, "the prefab or the group object is gone");
    engine::GameObject* instance = engine::Instantiate(*prefab, group->root()->transform());
    UIFormLogic* logic = FindOrAttachLogic(*instance, l.logicTypeName);
    if (!logic) {
        instance->SetActive(false);
        engine::Engine::Current().world().Destroy(instance);
        return Fail(serialId, l,
                    fmt::format("the prefab has no form logic, and '{}' is not a form logic type", l.logicTypeName));
    }
    // The record is stored and linked before OnInit so that the logic can use uiForm() there. On
    // this first open OnOpen comes before Refresh, so depthInUIGroup is normally still 0 while it
    // runs.
    auto form = std::make_unique<UIForm>(serialId, l.assetName, group, instance, logic);
    UIForm* raw = form.get();
    forms_[serialId] = std::move(form);
    logic->uiForm_ = raw;
    logic->OnInit(l.userData);
    group->AddOnTop(raw);
    logic->OnOpen(l.userData);
    group->Refresh();
    events_.FireNow(this, OpenUIFormSuccessEventArgs(raw, l.userData));
}

void UIManager::OnLoadFailed(int serialId, const std::string& error) {
    auto it = loading_.find(serialId);
    if (it == loading_.end()) return;
    const Loading l = std::move(it->second);
    loading_.erase(it);
    Fail(serialId, l, error);
}

void UIManager::Fail(int serialId, const Loading& l, const std::string& error) {
    engine::Log::Error("Can not open UI form '{}' in group '{}': {}.", l.assetName, l.groupName, error);
    events_.FireNow(this, OpenUIFormFailureEventArgs(serialId, l.assetName, l.groupName, error, l.userData));
}

UIFormLogic* UIManager::FindOrAttachLogic(engine::GameObject& instance, const std::string& typeName) const {
    if (auto* logic = instance.GetComponent<UIFormLogic>()) return logic;
    auto made = engine::ComponentRegistry::Create(typeName);
    if (!dynamic_cast<UIFormLogic*>(made.get())) return nullptr;
    return static_cast<UIFormLogic*>(instance.Attach(std::move(made)));
}

void UIManager::CloseUIForm(UIForm* form, const std::any& userData) {
    UIFormLogic* logic = form ? form->logic() : nullptr;
    if (!logic) {
        engine::Log::Warning("Can not close a UI form that does not exist.");
        return;
    }
    logic->OnClose(false, userData);
}

void UIManager::CloseUIForm(int serialId, const std::any& userData) {
    // Dropping the request is the whole cancellation: OnLoaded finds no entry and returns, and
    // neither open event fires.
    if (loading_.erase(serialId) > 0) return;
    CloseUIForm(GetUIForm(serialId), userData);
}

void UIManager::RefocusUIForm(UIForm* form, const std::any& userData) {
    if (!form || !form->logic()) {
        engine::Log::Warning("Can not refocus a UI form that does not exist.");
        return;
    }
    form->group()->MoveToTop(form);
    form->group()->Refresh();
    form->logic()->OnRefocus(userData);
}

UIForm* UIManager::GetUIForm(std::string_view assetName) const {
    for (auto& [serial, f] : forms_)
        if (f->assetName() == assetName && f->logic()) return f.get();
    return nullptr;
}

UIForm* UIManager::GetUIForm(int serialId) const {
    auto it = forms_.find(serialId);
    return it != forms_.end() && it->second->logic() ? it->second.get() : nullptr;
}

bool UIManager::IsLoadingUIForm(std::string_view assetName) const {
    for (auto& [serial, l] : loading_)
        if (l.assetName == assetName) return true;
    return false;
}

std::vector<UIForm*> UIManager::GetAllLoadedUIForms() const {
    std::vector<UIForm*> out;
    for (auto& [serial, f] : forms_)
        if (f->logic()) out.push_back(f.get());
    return out;
}

void UIManager::RemoveDestroyedForms() {
    for (auto it = forms_.begin(); it != forms_.end();) {
        if (it->second->logic()) {
            ++it;
            continue;
        }
        // The group is read and cleared of the pointer while the record still exists; erasing
        // first would leave the group with a dangling pointer for Refresh to follow.
        UIGroup* group = it->second->group();
        group->Remove(it->second.get());
        it = forms_.erase(it);
        group->Refresh();
    }
}

void UIManager::Update(float elapsed, float realElapsed) {
    RemoveDestroyedForms();
    for (auto& group : groups_) {
        const auto stack = group->forms();  // an update may open or refocus forms
        // Logic is looked up again for each form, since an earlier update in this pass may have
        // closed or destroyed it.
        for (UIForm* form : stack)
            if (UIFormLogic* logic = form->logic(); logic && logic->available()) logic->OnUpdate(elapsed, realElapsed);
    }
}

void UIManager::Shutdown() {
    // Loads that finish later then find no request and create nothing.
    loading_.clear();
    for (UIForm* form : GetAllLoadedUIForms())
        if (form->logic()->available()) form->logic()->OnClose(true, {});
}

}  // namespace framework
