/*
 * One process-wide pointer, null until set and never dereferenced here.
 */
#include "platform/JavaVmHolder.h"

namespace engine {

namespace {
void* gVm = nullptr;
}

void JavaVmHolder::setVm(void* vm) { gVm = vm; }

void* JavaVmHolder::vm() { return gVm; }

} // namespace engine
