#pragma once
// The client's and the server's one failure type, spelled without the common::
// prefix inside the engine (see common/Result.h and docs/errors.md).

#include "common/Result.h"

namespace engine {

using common::Error;
using common::Require;
using common::Result;
using common::Success;

}  // namespace engine
