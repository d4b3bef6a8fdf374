#pragma once

#include <vector>

#include "framework/pools/LVObjPool.h"

// Scratch lists: Pop gives an empty list (reused or new); Push empties it and keeps it.
template <class T>
class LVListPool : public lvpool_detail::ContainerPool<std::vector<T>> {};
