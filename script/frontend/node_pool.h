// Owner of every node a compilation allocates, so that a compile error, which unwinds from any
// depth, leaves nothing behind: what the phase has not freed is freed with the pool.
#pragma once

#include <unordered_set>

namespace script {

template <class T>
class NodePool {
 public:
  NodePool() = default;
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;
  ~NodePool() {
    for (T* node : m_live) delete node;
  }

  // A new zeroed node.
  T* New() {
    T* node = new T();
    m_live.insert(node);
    return node;
  }

  // Frees a node of this pool; null is ignored.
  void Free(T* node) {
    if (node != nullptr && m_live.erase(node) != 0) delete node;
  }

 private:
  std::unordered_set<T*> m_live;
};

}  // namespace script
