// The engine's one tween scheduler (a System advanced after the update step). Engine-internal:
// game code uses Tweens, Tween and Sequence. Records live densely in one vector in creation order
// (that order is also the order of updates and callbacks); handles go through a slot table with
// generations, and finished records are compacted away at the end of each update.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace zen {

class TweenScheduler final : public System {
  public:
    enum class Kind : uint8_t {
        Move,
        LocalMove,
        MoveAxis,
        LocalMoveAxis,
        Jump,
        LocalJump,
        Rotate,
        LocalRotate,
        RotateEuler,
        LocalRotateEuler,
        Scale,
        Value,
        Sequence,
    };

    struct SeqItem {
        uint32_t slot = 0, gen = 0;  // 0: a callback
        double at = 0, span = 0;
        double last = -1;  // local time last applied; -1: never reached
        std::function<void()> callback;
    };
    // Rarely used parts of a record, kept out of the hot array.
    struct Extra {
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
        std::function<float(float)> customEase;
        std::function<void(float*)> get;
        std::function<void(const float*)> set;
        std::vector<SeqItem> items;
        double seqPrev = -1, seqEnd = 0, seqLastAt = 0;
    };
    struct Rec {
        uint32_t slot = 0, gen = 0;
        long bornFrame = 0;
        Kind kind = Kind::Move;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        uint8_t axis = 0, n = 3;
        bool started = false, paused = false, dead = false, relative = false, speedBased = false,
             independent = false, snap = false, owned = false, finishing = false, hasTarget = false,
             hasLink = false;
        int loops = 1, cycle = 0, completed = 0;
        float duration = 0, delay = 0, delayLeft = 0, timeScale = 1, easeA = 0, easeP = 0, jumpPower = 0;
        int jumps = 1;
        double elapsed = 0;
        uint32_t tSlot = 0, tGen = 0, oSlot = 0, oGen = 0;  // target, and its GameObject
        uint32_t lSlot = 0, lGen = 0;                       // linked owner
        float start[4] = {}, end[4] = {}, input[4] = {};
        std::unique_ptr<Extra> x;
    };

    static TweenScheduler& get();

    // New record for `target` (may be null); returns its handle.
    Tween create(Kind kind, Object* target, float duration);
    Rec* find(const Tween& t);
    Rec* findAny(uint32_t slot, uint32_t gen);  // also finished records not yet compacted
    Extra& extra(Rec& r);

    void pause(Rec& r) { r.paused = true; }
    void kill(Rec& r, bool silent = false);
    void complete(Rec& r);

    // Sequences.
    void seqAdd(Rec& seq, const Tween& child, int where, double at);  // where: 0 append, 1 join, 2 insert
    void seqAddCallback(Rec& seq, std::function<void()> fn, double at);
    void seqPrepend(Rec& seq, double seconds);

    // By target.
    enum class Op { Pause, Play, Kill, KillComplete, Complete, Count, CountPlaying, KillRotations };
    int forTarget(Object& target, Op op);
    int killAll(bool complete);
    int activeCount() const;

    float timeScale = 1;
    Ease defaultEase = Ease::OutQuad;

    void afterUpdate(float dt) override;
    void reset() override;

  private:
    TweenScheduler();
    struct Slot {
        uint32_t dense = 0, gen = 1;
    };
    size_t indexOf(const Rec& r) const { return slots_[r.slot].dense; }
    Object* targetOf(const Rec& r) const;
    bool targetGone(const Rec& r) const {
        return (r.hasTarget && !targetOf(r)) || (r.hasLink && !Object::lookup(r.lSlot, r.lGen));
    }
    void begin(size_t i);
    void applyAt(size_t i, double t, bool inSeq, bool forceFinal = false);
    void applySeq(size_t i, double t, bool inSeq, bool forceFinal = false);
    void seqMoveTo(size_t i, double ts);
    void seqRewind(size_t i);
    void childAt(SeqItem& item, double ts);
    void write(Rec& r, float eased, int incrementalCycles);
    void readCurrent(Rec& r, float* out);
    float easeValue(Rec& r, float raw);
    void finish(size_t i, bool silent);
    void compact();
    double spanOf(Rec& r);
    static void call(const std::function<void()>& fn) {
        if (fn) {
            auto copy = fn;  // the callback may replace itself or kill its tween
            copy();
        }
    }

    std::vector<Rec> recs_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    bool needCompact_ = false;
    bool inFrameUpdate_ = false;
    int updating_ = 0;
    struct Busy;
};

}  // namespace zen
