/*
 * Registers the root of the component classes and forwards component calls to their owners. Names,
 * tags and the transform come from the GameObject; coroutines, timed calls and enable changes go
 * to the Runtime, with this component passed as the key. Members that read gameObject_ do so
 * without a null check, so they need a component already attached to an object.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/ClassBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace zen {

const ClassInfo& Component::staticClass() {
    // With no base class, its chain holds only itself and its depth is 0. ZEN_DEFINE_CLASS needs a
    // Super, so the registration is written out here.
    static const ClassInfo& ci = defineClass<Component>("Component", nullptr);
    return ci;
}
static ClassRegistrar<Component> zenRegistrar_Component;

ZEN_DEFINE_CLASS(Behaviour) {}

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::compareTag(const std::string& t) const {
    return gameObject_->tag == t;
}

void Component::setEnabled(bool on) {
    // Setting the same value again returns early, so the Runtime hears only of real changes.
    if (enabled_ == on) return;
    // Stored before the Runtime is told, so code it runs in response already sees the new state.
    enabled_ = on;
    Runtime::get().componentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::startCoroutine(Task task) {
    Runtime::get().startCoroutine(this, std::move(task));
}
void Component::stopAllCoroutines() {
    Runtime::get().stopCoroutines(this);
}
void Component::invoke(const std::string& method, float delay) {
    // The -1 takes the place of the repeat rate that invokeRepeating() passes.
    Runtime::get().invoke(this, method, delay, -1);
}
void Component::invokeRepeating(const std::string& method, float delay, float rate) {
    Runtime::get().invoke(this, method, delay, rate);
}
void Component::cancelInvoke() {
    Runtime::get().cancelInvoke(this, nullptr);
}
void Component::cancelInvoke(const std::string& method) {
    // Passes the name by address, where the overload without a name passes null.
    Runtime::get().cancelInvoke(this, &method);
}
bool Component::isInvoking(const std::string& method) const {
    return Runtime::get().isInvoking(this, method);
}

}  // namespace zen
