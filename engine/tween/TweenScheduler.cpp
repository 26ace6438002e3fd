/*
 * Keeps all tweens as records in one dense array and plays them once per frame. Handles reach a
 * record through a slot table with generations, so records can be moved without breaking handles.
 * Each frame afterUpdate advances the time of a record and applyAt turns that time into loop,
 * eased progress and written value; a sequence instead moves its playhead and drives its children
 * through the same applyAt. Ending a tween only marks it dead. Dead records are removed by
 * compact(), which must wait until no callback can be running, because the playing code holds
 * indices across callbacks.
 */
#include "engine/tween/TweenScheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace zen {

namespace {

// Float frame times add up to a hair under the exact duration; this much counts as done.
constexpr double kEps = 1e-5;

using Kind = TweenScheduler::Kind;

bool isQuat(Kind k) {
    return k == Kind::Rotate || k == Kind::LocalRotate;
}

Quat toQuat(const float* v) {
    return {v[0], v[1], v[2], v[3]};
}
void putQuat(Quat q, float* o) {
    o[0] = q.x, o[1] = q.y, o[2] = q.z, o[3] = q.w;
}
Vec3 toVec3(const float* v) {
    return {v[0], v[1], v[2]};
}
void putVec3(Vec3 p, float* o) {
    o[0] = p.x, o[1] = p.y, o[2] = p.z;
}

// delta^k for a unit rotation, through its angle and axis.
Quat quatPow(Quat d, int k) {
    // Rounding can push w slightly outside [-1, 1], where acos gives NaN.
    float w = std::clamp(d.w, -1.0f, 1.0f);
    float half = std::acos(w);
    float s = std::sin(half);
    // With almost no rotation the axis is undefined, and dividing by s would blow up.
    if (std::fabs(s) < 1e-7f) return {};
    Vec3 axis{d.x / s, d.y / s, d.z / s};
    // A 90 degree delta has a half angle of 45, so k = 3 gives 2 * 45 * 3 = 270 degrees about the
    // same axis.
    return Quat::angleAxis(2 * half * kRad2Deg * static_cast<float>(k), axis);
}

// Gives speed-based tweens their path length: the angle between two rotations, otherwise the
// straight-line distance over the components. From (0, 0, 0) to (3, 4, 0) it is 5.
float valueDistance(const TweenScheduler::Rec& r) {
    if (isQuat(r.kind)) return Quat::angle(toQuat(r.start), toQuat(r.end));
    float s = 0;
    for (int c = 0; c < r.n; ++c) s += (r.end[c] - r.start[c]) * (r.end[c] - r.start[c]);
    return std::sqrt(s);
}

// Loop index and progress in it at time t. A frame that lands on a loop's end (within float
// noise) shows that end; the next loop starts in the following frame.
void loopPosition(double t, double d, int& cycle, double& frac) {
    double c = std::floor(t / d);
    double rem = t - c * d;
    // With d = 0.5, t = 1.0 gives c = 2 and rem = 0, which is turned into cycle 1 at progress 1.
    // Without this the end value of a loop would be skipped. The c >= 1 test keeps t = 0 at the
    // start of cycle 0.
    if (c >= 1 && rem < kEps) {
        c -= 1;
        rem = d;
    } else if (d - rem < kEps) {
        rem = d;
    }
    // The cap keeps the cast within int for an endless tween with a very short loop.
    cycle = static_cast<int>(std::min(c, 2.0e9));
    frac = rem >= d ? 1.0 : rem / d;
}

// Where a tween or sequence of duration d stands at time t; true when that is its end.
bool loopState(const TweenScheduler::Rec& r, double t, double d, bool forceFinal, int& cycle, double& frac) {
    if (forceFinal) {
        // An endless tween has no last loop, so it is completed at the end of the loop it is in.
        cycle = r.loops < 0 ? r.cycle : r.loops - 1;
        frac = 1;
        return true;
    }
    // Handled before any division by d. A finite tween of zero length ends at once on its end
    // value, while an endless one keeps showing that value and does not end.
    if (d <= 0) {
        cycle = r.loops < 0 ? 0 : r.loops - 1;
        frac = 1;
        return r.loops >= 0;
    }
    if (r.loops >= 0 && t >= d * r.loops - kEps) {
        cycle = r.loops - 1;
        frac = 1;
        return true;
    }
    loopPosition(t, d, cycle, frac);
    return false;
}

}  // namespace

// Holds compaction off while callbacks may run, wherever the call came from.
struct TweenScheduler::Busy {
    TweenScheduler& s;
    // Guards nest by counting. The outermost one compacts on its way out, so a record pointer
    // taken before a guarded call may be stale after it. During the frame loop compaction is left
    // to afterUpdate.
    explicit Busy(TweenScheduler& t) : s(t) { ++s.updating_; }
    ~Busy() {
        if (--s.updating_ == 0 && s.needCompact_ && !s.inFrameUpdate_) s.compact();
    }
};

TweenScheduler::TweenScheduler() {
    slots_.push_back({});  // slot 0 is the empty handle
    Runtime::get().addSystem(this);
}

TweenScheduler& TweenScheduler::get() {
    static TweenScheduler* s = new TweenScheduler();  // lives as long as the runtime
    return *s;
}

// ---------------------------------------------------------------- records

Tween TweenScheduler::create(Kind kind, Object* target, float duration) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Rec& r = recs_.emplace_back();
    r.slot = slot;
    // The handle carries the slot's present generation. compact() raises that number when the
    // record goes, which is what makes old handles to a reused slot fail the lookup.
    r.gen = slots_[slot].gen;
    slots_[slot].dense = static_cast<uint32_t>(recs_.size() - 1);
    r.bornFrame = Runtime::get().frameCount;
    r.kind = kind;
    r.ease = kind == Kind::Sequence ? Ease::Linear : defaultEase;
    r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    if (target) {
        r.hasTarget = true;
        r.tSlot = target->slot();
        r.tGen = target->generation();
        Object* owner = target;
        // For a component the game object is remembered as well, so forTarget called with a game
        // object also finds the tweens on its components.
        if (auto* c = dynamic_cast<Component*>(target)) owner = &c->gameObject();
        r.oSlot = owner->slot();
        r.oGen = owner->generation();
    }
    return Tween(slot, r.gen);
}

// Also returns records that are dead but not yet compacted, so callers must test dead themselves;
// find() does that for handles. Slot 0 and an outdated generation give null.
TweenScheduler::Rec* TweenScheduler::findAny(uint32_t slot, uint32_t gen) {
    if (slot == 0 || slot >= slots_.size() || slots_[slot].gen != gen) return nullptr;
    uint32_t d = slots_[slot].dense;
    if (d >= recs_.size() || recs_[d].slot != slot) return nullptr;
    return &recs_[d];
}

TweenScheduler::Rec* TweenScheduler::find(const Tween& t) {
    Rec* r = findAny(t.slot_, t.gen_);
    return r && !r->dead ? r : nullptr;
}

// Allocated on first use, so tweens without callbacks, custom ease, accessors or timeline items do
// not pay for it. Code that only reads must test r.x first.
TweenScheduler::Extra& TweenScheduler::extra(Rec& r) {
    if (!r.x) r.x = std::make_unique<Extra>();
    return *r.x;
}

Object* TweenScheduler::targetOf(const Rec& r) const {
    return r.hasTarget ? Object::lookup(r.tSlot, r.tGen) : nullptr;
}

// ---------------------------------------------------------------- values

void TweenScheduler::readCurrent(Rec& r, float* o) {
    // The transform cases dereference the target unchecked, so callers test targetGone() before
    // they get here. The same holds for write().
    Object* obj = targetOf(r);
    auto* t = r.kind <= Kind::Scale ? static_cast<Transform*>(obj) : nullptr;  // transform kinds come first
    switch (r.kind) {
        case Kind::Move:
        case Kind::Jump:
            putVec3(t->position(), o);
            break;
        case Kind::LocalMove:
        case Kind::LocalJump:
            putVec3(t->localPosition(), o);
            break;
        case Kind::MoveAxis: {
            Vec3 p = t->position();
            o[0] = r.axis == 0 ? p.x : r.axis == 1 ? p.y : p.z;
            break;
        }
        case Kind::LocalMoveAxis: {
            Vec3 p = t->localPosition();
            o[0] = r.axis == 0 ? p.x : r.axis == 1 ? p.y : p.z;
            break;
        }
        case Kind::Rotate:
            putQuat(t->rotation(), o);
            break;
        case Kind::LocalRotate:
            putQuat(t->localRotation(), o);
            break;
        case Kind::RotateEuler:
            putVec3(t->eulerAngles(), o);
            break;
        case Kind::LocalRotateEuler:
            putVec3(t->localEulerAngles(), o);
            break;
        case Kind::Scale:
            putVec3(t->localScale(), o);
            break;
        case Kind::Value:
            if (r.x && r.x->get) r.x->get(o);
            break;
        case Kind::Sequence:
            break;
    }
}

float TweenScheduler::easeValue(Rec& r, float raw) {
    if (r.ease == Ease::Custom && r.x && r.x->customEase) {
        // Also keeps loop ends exact: write() compares the eased progress with 0 and 1 to pick the
        // precise start or end value.
        if (raw <= 0) return 0;  // ends stay exact whatever the curve does in between
        if (raw >= 1) return 1;
        return r.x->customEase(raw);
    }
    return evaluateEase(r.ease, raw, r.easeA, r.easeP);
}

// Computes the value at eased progress e and stores it in the target. inc is the number of
// finished loops for Incremental and 0 otherwise: start 0, end 2 and inc 3 play from 6 to 8.
void TweenScheduler::write(Rec& r, float e, int inc) {
    float v[4];
    if (isQuat(r.kind)) {
        Quat a = toQuat(r.start), b = toQuat(r.end);
        if (inc > 0) {
            // The rotation from start to end, repeated inc times, moves both ends on. Normalizing
            // stops rounding from building up in the quaternions.
            Quat step = quatPow(a.inverse() * b, inc);
            a = (a * step).normalized();
            b = (b * step).normalized();
        }
        // Taking b or a directly at the ends avoids the rounding error of the interpolation.
        Quat q = e == 1 ? b : e == 0 ? a : Quat::slerpUnclamped(a, b, e);
        putQuat(q, v);
    } else {
        for (int c = 0; c < r.n; ++c) {
            float a = r.start[c], b = r.end[c];
            if (inc > 0) {
                float d = (b - a) * static_cast<float>(inc);
                a += d;
                b += d;
            }
            v[c] = e == 1 ? b : e == 0 ? a : a + (b - a) * e;
        }
        if (r.kind == Kind::Jump || r.kind == Kind::LocalJump) {
            // One parabola per jump: up with OutQuad, down with InQuad, peak at jumpPower.
            float p = e * static_cast<float>(r.jumps);
            // f is the progress within the current jump. With 2 jumps, e = 0.25 gives p = 0.5 and
            // f = 0.5, so 4 * f * (1 - f) = 1, the full jumpPower; e = 0.5 gives f = 0, a landing.
            // Outside (0, 1), where an ease overshoots, no height is added.
            float f = p - std::floor(p);
            if (e > 0 && e < 1) v[1] += r.jumpPower * 4 * f * (1 - f);
        }
        // Rounding comes last, so it also applies to the end value: a tween to 2.5 lands on 3.
        if (r.snap)
            for (int c = 0; c < r.n; ++c) v[c] = std::round(v[c]);
    }

    Object* obj = targetOf(r);
    auto* t = r.kind <= Kind::Scale ? static_cast<Transform*>(obj) : nullptr;  // transform kinds come first
    switch (r.kind) {
        case Kind::Move:
        case Kind::Jump:
            t->setPosition(toVec3(v));
            break;
        case Kind::LocalMove:
        case Kind::LocalJump:
            t->setLocalPosition(toVec3(v));
            break;
        case Kind::MoveAxis: {
            // The position is read afresh and one component replaced, so tweens on different axes
            // of one transform can run together.
            Vec3 p = t->position();
            (r.axis == 0 ? p.x : r.axis == 1 ? p.y : p.z) = v[0];
            t->setPosition(p);
            break;
        }
        case Kind::LocalMoveAxis: {
            Vec3 p = t->localPosition();
            (r.axis == 0 ? p.x : r.axis == 1 ? p.y : p.z) = v[0];
            t->setLocalPosition(p);
            break;
        }
        case Kind::Rotate:
            t->setRotation(toQuat(v));
            break;
        case Kind::LocalRotate:
            t->setLocalRotation(toQuat(v));
            break;
        case Kind::RotateEuler:
            t->setRotation(Quat::euler(toVec3(v)));
            break;
        case Kind::LocalRotateEuler:
            t->setLocalRotation(Quat::euler(toVec3(v)));
            break;
        case Kind::Scale:
            t->setLocalScale(toVec3(v));
            break;
        case Kind::Value:
            if (r.x && r.x->set) r.x->set(v);
            break;
        case Kind::Sequence:
            break;
    }
}

// ---------------------------------------------------------------- playing

// The delay is over: read the start value, settle the end value and the duration, onStart.
void TweenScheduler::begin(size_t i) {
    {
        Rec& r = recs_[i];
        // Set before anything else: from here on the seq functions refuse new items, so the item
        // list cannot grow while seqMoveTo walks it.
        r.started = true;
        if (r.kind == Kind::Sequence) {
            if (r.x)
                std::stable_sort(r.x->items.begin(), r.x->items.end(),
                                 [](const SeqItem& a, const SeqItem& b) { return a.at < b.at; });
        } else {
            readCurrent(r, r.start);
            if (isQuat(r.kind)) {
                Quat in = toQuat(r.input);
                putQuat(r.relative ? (toQuat(r.start) * in).normalized() : in, r.end);
            } else {
                for (int c = 0; c < r.n; ++c) r.end[c] = r.relative ? r.start[c] + r.input[c] : r.input[c];
            }
            if (r.speedBased) {
                // Until now duration held the speed. A distance of 6 at speed 3 becomes 2 s; a
                // speed of 0 becomes a zero length.
                float speed = r.duration;
                r.duration = speed > 0 ? valueDistance(r) / speed : 0.0f;
            }
        }
        if (!r.x || !r.x->onStart) return;
    }
    call(recs_[i].x->onStart);
}

void TweenScheduler::applyAt(size_t i, double t, bool inSeq, bool forceFinal) {
    if (!recs_[i].started) {
        begin(i);
        // onStart may have killed the tween or destroyed its target, and write() needs a living
        // target.
        if (recs_[i].dead || targetGone(recs_[i])) return;
    }
    Rec& r = recs_[i];
    if (r.kind == Kind::Sequence) return applySeq(i, t, inSeq, forceFinal);
    const double d = r.duration;
    int cycle;
    double frac;
    bool final = loopState(r, t, d, forceFinal, cycle, frac);
    // Odd cycles of a Yoyo run backwards. With d = 0.5, t = 0.7 is cycle 1 at progress 0.4, so the
    // ease is fed 0.6.
    bool backward = r.loopType == LoopType::Yoyo && (cycle & 1);
    float raw = static_cast<float>(backward ? 1 - frac : frac);
    float e = easeValue(r, raw);
    int prevCompleted = r.completed;
    r.cycle = cycle;
    r.completed = final ? std::max(r.loops, 1) : cycle + (frac == 1 ? 1 : 0);
    r.elapsed = t;
    write(r, e, r.loopType == LoopType::Incremental ? cycle : 0);

    // One long frame can end several loops. With d = 0.5, going from t = 0.4 to 1.2 raises
    // completed from 0 to 2 and onStepComplete runs twice. When a sequence moves the tween
    // backwards the difference is zero or negative and nothing runs.
    int steps = r.completed - prevCompleted;
    if (r.x) {
        if (r.x->onUpdate) r.x->onUpdate();
        for (int k = 0; k < steps && findAny(recs_[i].slot, recs_[i].gen) && !recs_[i].dead; ++k)
            call(recs_[i].x->onStepComplete);
    }
    if (!final || recs_[i].dead) return;
    if (recs_[i].x) call(recs_[i].x->onComplete);
    // A child of a sequence stays alive at its end, because a later loop or a backward move may
    // play it again. It ends with its sequence.
    if (!inSeq && !recs_[i].dead) finish(i, false);
}

void TweenScheduler::applySeq(size_t i, double t, bool inSeq, bool forceFinal) {
    Rec& r = recs_[i];
    const double D = r.duration;
    int cycle;
    double frac;
    bool final = loopState(r, t, D, forceFinal, cycle, frac);
    bool yoyo = r.loopType == LoopType::Yoyo;
    int prevCycle = r.cycle;
    // Moving from 2.9 to 3.1 on a 3 s timeline first goes to 3, so late children reach their ends
    // and late callbacks run, then rewinds and plays to 0.1. Yoyo skips the rewind because it
    // turns round where it stands. A forced completion goes straight to its final position.
    if (cycle > prevCycle && !forceFinal) {
        // Finish the loop that was playing, then start the new one.
        seqMoveTo(i, yoyo && (prevCycle & 1) ? 0 : D);
        if (recs_[i].dead) return;
        if (!yoyo) seqRewind(i);
        if (recs_[i].dead) return;
    }
    bool backward = yoyo && (cycle & 1);
    // The sequence's ease bends the playhead, not the children's values, whose own eases apply on
    // top.
    double ts = static_cast<double>(easeValue(recs_[i], static_cast<float>(backward ? 1 - frac : frac))) * D;
    int prevCompleted = recs_[i].completed;
    recs_[i].cycle = cycle;
    recs_[i].completed = final ? std::max(recs_[i].loops, 1) : cycle + (frac == 1 ? 1 : 0);
    recs_[i].elapsed = t;
    seqMoveTo(i, ts);
    if (recs_[i].dead) return;
    int steps = recs_[i].completed - prevCompleted;
    if (recs_[i].x) {
        call(recs_[i].x->onUpdate);
        for (int k = 0; k < steps && !recs_[i].dead; ++k) call(recs_[i].x->onStepComplete);
    }
    if (!final || recs_[i].dead) return;
    if (recs_[i].x) call(recs_[i].x->onComplete);
    if (!inSeq && !recs_[i].dead) finish(i, false);
}

void TweenScheduler::seqMoveTo(size_t i, double ts) {
    if (!recs_[i].x) return;
    Extra* x = recs_[i].x.get();  // stable while records are not compacted
    const uint32_t slot = recs_[i].slot;
    double prev = x->seqPrev;
    auto& items = x->items;
    if (ts >= prev) {
        for (size_t k = 0; k < items.size(); ++k) {
            SeqItem& it = items[k];
            if (it.slot == 0) {
                // The range excludes prev and includes ts, so a callback lying exactly on a
                // frame's time runs once and not again in the next frame.
                if (it.at > prev && it.at <= ts) {
                    // Moved up before the call, so if the callback completes this sequence, the
                    // nested pass starts behind it and does not run it twice.
                    x->seqPrev = it.at;
                    call(it.callback);
                    // The callback may have killed the sequence. Its record is found again through
                    // the slot, since only a lookup by slot is sure to name it.
                    if (recs_[slots_[slot].dense].dead) return;
                }
            } else {
                childAt(it, ts);
                if (recs_[slots_[slot].dense].dead) return;
            }
        }
    } else {
        // Backward moves go last child first and skip callbacks. If two children move the same
        // object, the earlier one then writes last and its value stands.
        for (size_t k = items.size(); k-- > 0;) {
            if (items[k].slot == 0) continue;
            childAt(items[k], ts);
            if (recs_[slots_[slot].dense].dead) return;
        }
    }
    x->seqPrev = ts;
}

// Back to the start of the timeline, last child first, so shared targets end on the first values.
void TweenScheduler::seqRewind(size_t i) {
    if (!recs_[i].x) return;
    Extra* x = recs_[i].x.get();
    for (size_t k = x->items.size(); k-- > 0;) {
        SeqItem& it = x->items[k];
        if (it.slot == 0 || it.last <= 0) continue;
        childAt(it, it.at - 1);  // before its slot: back to its start value
    }
    // Below 0, so that callbacks placed at time 0 run again in the next loop.
    x->seqPrev = -1;
}

void TweenScheduler::childAt(SeqItem& it, double ts) {
    Rec* c = findAny(it.slot, it.gen);
    // A paused child is passed over without holding up the timeline; once it plays again it jumps
    // to the playhead.
    if (!c || c->dead || c->paused) return;
    if (targetGone(*c)) {
        kill(*c, true);
        return;
    }
    double lt = ts - it.at;
    if (lt >= 0) {
        // Past its slot a child stays at its end. The comparison with last then skips it, so its
        // value and callbacks are not repeated every frame.
        lt = std::min(lt, it.span);
        if (lt == it.last) return;
    } else {
        if (it.last <= 0) return;
        lt = 0;
    }
    it.last = lt;
    size_t ci = indexOf(*c);
    // With at = 1, delay 0.5 and duration 2 the span is 2.5. A playhead at 1.2 gives local -0.3
    // and the child has not begun; at 2 local is 0.5; at 5 lt is held at 2.5 and local is 2, its
    // end. A child that has started and is moved back into its delay shows its start value.
    double local = lt - c->delay;
    if (local < 0) {
        if (!c->started) return;
        local = 0;
    }
    applyAt(ci, local, true);
}

// Length of the slot: delay 0.5, duration 1 and 3 loops take 3.5 s. It must be known before the
// child starts, which rules out endless loops and speeds, whose duration depends on a start value
// not read yet. It is measured once, so set the child's options before adding it.
double TweenScheduler::spanOf(Rec& r) {
    if (r.loops < 0) {
        Log::warning("Tween: endless loops inside a sequence play once");
        r.loops = 1;
    }
    if (r.speedBased) {
        Log::warning("Tween: a speed-based tween inside a sequence takes its speed as seconds");
        r.speedBased = false;
    }
    return r.delay + static_cast<double>(r.duration) * r.loops;
}

// ---------------------------------------------------------------- ending

void TweenScheduler::finish(size_t i, bool silent) {
    Rec& r = recs_[i];
    if (r.dead) return;
    // Marked first, so a kill from inside onKill returns at once. The record itself stays in place
    // until compact().
    r.dead = true;
    needCompact_ = true;
    // The children are noted as slot and generation before onKill runs, and looked up again after
    // it, since the callback may end some of them itself.
    std::vector<std::pair<uint32_t, uint32_t>> children;
    if (r.kind == Kind::Sequence && r.x)
        for (auto& it : r.x->items)
            if (it.slot) children.emplace_back(it.slot, it.gen);
    if (!silent && recs_[i].x) call(recs_[i].x->onKill);
    for (auto [s, g] : children)
        if (Rec* c = findAny(s, g)) kill(*c, silent);
}

void TweenScheduler::kill(Rec& r, bool silent) {
    if (r.dead) return;
    Busy busy(*this);
    finish(indexOf(r), silent);
}

void TweenScheduler::complete(Rec& r) {
    // The finishing flag stops recursion when onComplete calls complete() on its own tween. Owned
    // tweens are refused because their sequence decides where they stand.
    if (r.dead || r.owned || r.finishing) return;
    Busy busy(*this);
    r.finishing = true;
    size_t i = indexOf(r);
    if (targetGone(r)) return finish(i, true);
    applyAt(i, 0, false, true);
    // Still alive here means applyAt gave up early, for example because onStart destroyed the
    // target; the tween is ended all the same.
    if (!recs_[i].dead) finish(i, targetGone(recs_[i]));
}

// ---------------------------------------------------------------- sequences

void TweenScheduler::seqAdd(Rec& seq, const Tween& child, int where, double at) {
    const uint32_t seqSlot = seq.slot, seqGen = seq.gen;
    Rec* c = find(child);
    if (!c || c->owned || c->started || c->elapsed > 0 || c->slot == seq.slot || seq.started) {
        Log::warning("Tween: only a new, unused tween can be added to a sequence that has not started");
        return;
    }
    // Takes the child out of the frame loop, which skips owned records.
    c->owned = true;
    double span = spanOf(*c);
    SeqItem it;
    it.slot = c->slot;
    it.gen = c->gen;
    it.span = span;
    Rec& s = *findAny(seqSlot, seqGen);
    Extra& x = extra(s);
    it.at = where == 0 ? x.seqEnd : where == 1 ? x.seqLastAt : std::max(0.0, at);
    x.seqLastAt = it.at;
    // The maximum keeps the end in place when a child is inserted in the middle.
    x.seqEnd = std::max(x.seqEnd, it.at + span);
    x.items.push_back(std::move(it));
    s.duration = static_cast<float>(x.seqEnd);
}

void TweenScheduler::seqAddCallback(Rec& seq, std::function<void()> fn, double at) {
    if (seq.started) {
        Log::warning("Tween: a sequence that has started takes no more callbacks");
        return;
    }
    Extra& x = extra(seq);
    SeqItem it;
    // seqLastAt is left alone, so a join after a callback still lines up with the tween or
    // interval before it. A callback beyond the end lengthens the timeline.
    it.at = at < 0 ? x.seqEnd : at;
    it.callback = std::move(fn);
    x.seqEnd = std::max(x.seqEnd, it.at);
    x.items.push_back(std::move(it));
    seq.duration = static_cast<float>(x.seqEnd);
}

void TweenScheduler::seqPrepend(Rec& seq, double seconds) {
    if (seq.started || seconds <= 0) return;
    Extra& x = extra(seq);
    for (auto& it : x.items) it.at += seconds;
    x.seqEnd += seconds;
    // Shifted with the items, so a following join still meets the last one.
    x.seqLastAt += seconds;
    seq.duration = static_cast<float>(x.seqEnd);
}

// ---------------------------------------------------------------- by target

int TweenScheduler::forTarget(Object& target, Op op) {
    Busy busy(*this);
    const uint32_t s = target.slot(), g = target.generation();
    const bool isObject = dynamic_cast<GameObject*>(&target) != nullptr;
    // Matches are collected before acting on them, because kill and complete run callbacks that
    // can add or end tweens. Each one is looked up again when its turn comes.
    std::vector<std::pair<uint32_t, uint32_t>> hits;
    for (const Rec& r : recs_) {
        if (r.dead || !r.hasTarget) continue;
        bool match = (r.tSlot == s && r.tGen == g) || (isObject && r.oSlot == s && r.oGen == g);
        if (match && op == Op::KillRotations)
            match = r.kind == Kind::Rotate || r.kind == Kind::LocalRotate || r.kind == Kind::RotateEuler ||
                    r.kind == Kind::LocalRotateEuler;
        if (match) hits.emplace_back(r.slot, r.gen);
    }
    int n = 0;
    for (auto [slot, gen] : hits) {
        Rec* r = findAny(slot, gen);
        if (!r || r->dead) continue;
        switch (op) {
            case Op::Pause:
                // Only tweens whose state really changes are counted.
                if (!r->paused) ++n;
                r->paused = true;
                break;
            case Op::Play:
                if (r->paused) ++n;
                r->paused = false;
                break;
            case Op::Kill:
            case Op::KillRotations:
                kill(*r);
                ++n;
                break;
            case Op::KillComplete:
            case Op::Complete:
                // A child cannot be completed apart from its sequence: KillComplete just kills it,
                // and Complete leaves it alone and uncounted.
                if (r->owned) {
                    if (op == Op::KillComplete)
                        kill(*r);
                    else
                        continue;
                } else {
                    complete(*r);
                }
                ++n;
                break;
            case Op::Count:
                ++n;
                break;
            case Op::CountPlaying:
                if (!r->paused) ++n;
                break;
        }
    }
    return n;
}

int TweenScheduler::killAll(bool completeFirst) {
    Busy busy(*this);
    std::vector<std::pair<uint32_t, uint32_t>> all;
    // Children are left out of the list and the count, since killing their sequence ends them.
    for (const Rec& r : recs_)
        if (!r.dead && !r.owned) all.emplace_back(r.slot, r.gen);
    int n = 0;
    for (auto [slot, gen] : all)
        if (Rec* r = findAny(slot, gen); r && !r->dead) {
            if (completeFirst) complete(*r);
            // Reached when completion was not asked for, or was refused because the tween is
            // already finishing.
            if ((r = findAny(slot, gen)) && !r->dead) kill(*r);
            ++n;
        }
    return n;
}

int TweenScheduler::activeCount() const {
    int n = 0;
    for (const Rec& r : recs_)
        if (!r.dead) ++n;
    return n;
}

// ---------------------------------------------------------------- frame loop

void TweenScheduler::afterUpdate(float dt) {
    if (needCompact_ && updating_ == 0) compact();
    const long frame = Runtime::get().frameCount;
    inFrameUpdate_ = true;
    ++updating_;
    const size_t n = recs_.size();  // tweens created by callbacks wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        {
            Rec& r = recs_[i];
            // Waiting until the frame after creation lets all chained options be set before
            // begin() reads them.
            if (r.dead || r.owned || r.paused || r.bornFrame >= frame) continue;
            if (targetGone(r)) {
                finish(i, true);
                continue;
            }
            double step = static_cast<double>(dt) * r.timeScale * (r.independent ? 1.0f : timeScale);
            if (r.delayLeft > 0) {
                r.delayLeft -= static_cast<float>(step);
                if (r.delayLeft > kEps) continue;
                // Time left over from the delay is played in the same frame: 0.010 s of delay and
                // a step of 0.016 leave 0.006 s, so delays do not round up to whole frames.
                step = std::max(0.0, -static_cast<double>(r.delayLeft));
                r.delayLeft = 0;
            }
            r.elapsed += step;
        }
        applyAt(i, recs_[i].elapsed, false);
    }
    --updating_;
    inFrameUpdate_ = false;
    if (needCompact_ && updating_ == 0) compact();
}

// Closes the gaps left by dead records and keeps the others in order, so play order does not
// change. For A, dead B, C, record C moves to index 1 and its slot is pointed there.
void TweenScheduler::compact() {
    if (updating_) return;
    needCompact_ = false;
    size_t w = 0;
    for (size_t i = 0; i < recs_.size(); ++i) {
        Rec& r = recs_[i];
        if (r.dead) {
            Slot& s = slots_[r.slot];
            // This makes remaining handles to the dead tween invalid before the slot is reused. On
            // wrap-around generation 0 is skipped.
            ++s.gen;
            if (s.gen == 0) s.gen = 1;
            free_.push_back(r.slot);
            continue;
        }
        if (w != i) recs_[w] = std::move(r);
        slots_[recs_[w].slot].dense = static_cast<uint32_t>(w);
        ++w;
    }
    recs_.resize(w);
}

void TweenScheduler::reset() {
    timeScale = 1;
    defaultEase = Ease::OutQuad;
    // Everything is dropped without onKill or any other callback.
    for (Rec& r : recs_) {
        r.dead = true;
        needCompact_ = true;
    }
    compact();  // deferred if a callback resets the runtime mid-update
}

}  // namespace zen
