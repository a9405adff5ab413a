// The accessible objects a face keeps alive for its readers, by the native
// window they answer for: a reader's question about a window reaches only
// an object still there, and a stale reference finds none.
#pragma once

#include <memory>
#include <unordered_map>
#include <utility>

namespace koyomi {

// THold is how the registry holds an object: a plain pointer where the
// object lives on its own, a std::shared_ptr where the registry keeps it.
template <typename TKey, typename TObject, typename THold = TObject*>
class TLiveRegistry {
 public:
  // The object under Key; nullptr when there is none.
  TObject* Find(const TKey& Key) const {
    const auto It = m_Live.find(Key);
    return It == m_Live.end() ? nullptr : std::to_address(It->second);
  }
  // Key's place, empty when new: the object is put there.
  THold& Place(const TKey& Key) { return m_Live[Key]; }
  // The object under Key, no longer registered; empty when there was none.
  THold Take(const TKey& Key) {
    const auto It = m_Live.find(Key);
    if (It == m_Live.end()) return THold{};
    THold Held = std::move(It->second);
    m_Live.erase(It);
    return Held;
  }

 private:
  std::unordered_map<TKey, THold> m_Live;
};

}  // namespace koyomi
