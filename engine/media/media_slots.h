// What the three media players (wave sounds, AVI movies, sprite animations) share: the
// notification side of an object, and the fixed table of slots whose slot number is the
// object's handle outside its player, with a lock count and a page-owned flag per slot.
//
// An object may be asked to go while it is delivering its stopped notification (a listener
// releases it from inside). Freeing it then would pull it from under the code that sent the
// notification, so a destroy from inside only marks it for deletion and the player's per-tick
// clean-up frees it; a wholesale free (shut-down, loading a game) empties the slot at once and
// keeps the object aside until its notification has returned.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "interface/media_event.h"

inline constexpr int32_t kNoMediaHandle = -1;

class MediaNotifier {
public:
    void Set(MediaEventCallback callback, uint32_t cookie)
    {
        m_pCallback = callback;
        m_dwCookie = cookie;
    }
    void Notify(uint32_t event, uint32_t extra = 0) const
    {
        if (m_pCallback != nullptr) m_pCallback(m_dwCookie, event, extra);
    }
    // The stopped notification, with the object marked as inside it while it is delivered.
    // Counted, since a listener may stop the object again from inside.
    void NotifyStopped()
    {
        ++m_nInCallback;
        Notify(kMediaEventStopped);
        --m_nInCallback;
    }
    bool InCallback() const { return m_nInCallback != 0; }
    bool DeletionPending() const { return m_bDeletionPending != 0; }
    void SetDeletionPending() { m_bDeletionPending = 1; }
    void ClearDeletionPending() { m_bDeletionPending = 0; }

private:
    uint32_t m_nInCallback = 0;
    uint32_t m_bDeletionPending = 0;
    MediaEventCallback m_pCallback = nullptr;
    uint32_t m_dwCookie = 0;
};

// T gives its notifier as `MediaNotifier& Notifier()` and its end as `void Finish()`: the
// player's last notifications and releases, run after its slot was emptied.
template <typename T, uint32_t N>
class MediaSlotTable {
public:
    struct Slot {
        std::unique_ptr<T> object;
        uint32_t pageOwned = 0;
        uint32_t lockCount = 0;
    };
    static constexpr uint32_t kSlots = N;

    // A handle is a slot number; any other value (also -1 taken as unsigned) is no slot.
    Slot* At(uint32_t handle) { return handle < N ? &m_aSlots[handle] : nullptr; }
    T* Get(uint32_t handle)
    {
        Slot* slot = At(handle);
        return slot != nullptr ? slot->object.get() : nullptr;
    }
    // The object, its slot's lock count raised by one; null for no such object.
    T* Lock(uint32_t handle)
    {
        Slot* slot = At(handle);
        if (slot == nullptr || slot->object == nullptr) return nullptr;
        ++slot->lockCount;
        return slot->object.get();
    }
    // Lowers the lock count of the object's slot unless it is 0 and reports the new count;
    // false when the object is in no slot.
    bool Unlock(const T* object, uint32_t* newCount)
    {
        const int32_t index = Find(object);
        if (index < 0) return false;
        Slot& slot = m_aSlots[static_cast<uint32_t>(index)];
        if (slot.lockCount != 0) --slot.lockCount;
        if (newCount != nullptr) *newCount = slot.lockCount;
        return true;
    }
    int32_t Find(const T* object) const
    {
        if (object == nullptr) return kNoMediaHandle;
        for (uint32_t i = 0; i < N; ++i) {
            if (m_aSlots[i].object.get() == object) return static_cast<int32_t>(i);
        }
        return kNoMediaHandle;
    }
    int32_t FindEmpty() const
    {
        for (uint32_t i = 0; i < N; ++i) {
            if (m_aSlots[i].object == nullptr) return static_cast<int32_t>(i);
        }
        return kNoMediaHandle;
    }
    // The first slot with an unlocked object that `evictable` accepts, or -1.
    template <typename Evictable>
    int32_t FindEvictable(Evictable evictable)
    {
        for (uint32_t i = 0; i < N; ++i) {
            Slot& slot = m_aSlots[i];
            if (slot.object != nullptr && slot.lockCount == 0 && evictable(*slot.object))
                return static_cast<int32_t>(i);
        }
        return kNoMediaHandle;
    }
    // A slot for a new object: the first empty one, else the first unlocked one `evictable`
    // accepts, its object freed. The freed object's deleted notification may make a new object
    // that takes the slot just emptied, so the choice is made again until a slot stays empty.
    // -1 when none can be had: `full` reports a table with nothing to evict; an object inside
    // its stopped notification is only marked for deletion and -1 comes without a report.
    template <typename Evictable, typename Full>
    int32_t TakeSlot(Evictable evictable, Full full)
    {
        // Each round frees one object; a listener that makes a new one at every deletion
        // cannot keep us here for ever.
        for (uint32_t round = 0;; ++round) {
            const int32_t empty = FindEmpty();
            if (empty >= 0) return empty;
            if (round == N) break;
            const int32_t evicted = FindEvictable(evictable);
            if (evicted < 0) break;
            if (!Free(static_cast<uint32_t>(evicted))) return kNoMediaHandle;
        }
        full();
        return kNoMediaHandle;
    }
    // Puts a new object into empty slot `index`, unlocked; null (the object dropped) when the
    // slot is taken, so that no holder of a handle ever loses its object to another.
    T* Fill(uint32_t index, std::unique_ptr<T> object, uint32_t pageOwned)
    {
        Slot* slot = At(index);
        if (slot == nullptr || slot->object != nullptr) return nullptr;
        slot->object = std::move(object);
        slot->pageOwned = pageOwned;
        slot->lockCount = 0;
        return slot->object.get();
    }
    // Empties slot `index` and hands its object back.
    std::unique_ptr<T> Take(uint32_t index)
    {
        Slot& slot = m_aSlots[index];
        slot.pageOwned = 0;
        slot.lockCount = 0;
        return std::move(slot.object);
    }

    // Frees the object of slot `index`: it finishes after the slot was emptied, then it is
    // freed. Inside its stopped notification it is only marked for deletion and stays in its
    // slot: false then.
    bool Free(uint32_t index)
    {
        Slot& slot = m_aSlots[index];
        if (slot.object == nullptr) return true;
        if (slot.object->Notifier().InCallback()) {
            slot.object->Notifier().SetDeletionPending();
            return false;
        }
        std::unique_ptr<T> object = Take(index);
        object->Finish();
        Dispose(std::move(object));
        return true;
    }
    // Frees the object of slot `index` whatever it is doing: the slot is empty at once, and an
    // object inside its stopped notification is kept aside until that has returned.
    void FreeNow(uint32_t index)
    {
        if (m_aSlots[index].object == nullptr) return;
        std::unique_ptr<T> object = Take(index);
        object->Finish();
        Dispose(std::move(object));
    }
    // Frees the objects kept aside whose notification has returned.
    void FreeSetAside()
    {
        std::erase_if(m_SetAside, [](const std::unique_ptr<T>& object) {
            return !object->Notifier().InCallback();
        });
    }
    size_t SetAsideCount() const { return m_SetAside.size(); }

private:
    void Dispose(std::unique_ptr<T> object)
    {
        if (object->Notifier().InCallback()) m_SetAside.push_back(std::move(object));
        // Otherwise it is freed as `object` goes.
    }

    std::array<Slot, N> m_aSlots{};
    std::vector<std::unique_ptr<T>> m_SetAside;
};
