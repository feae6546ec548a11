#pragma once
#include "platform/base/Future.h"
#include "platform/base/Lifetime.h"
#include "platform/base/MainScheduler.h"
#include "platform/base/Task.h"

// The module writes its asynchronous code with the platform's tasks; these names read as its own.
namespace Ulvane {

using Platform::ApplicationLifetime;
using Platform::Completion;
using Platform::Delay;
using Platform::Future;
using Platform::Lifetime;
using Platform::NextFrame;
using Platform::Task;
using Platform::Timer;

}  // namespace Ulvane
