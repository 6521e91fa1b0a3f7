#pragma once
// Every program of the system, registered with the loader by its file name.
#include "helpers/runtime.h"
#include "machine/loader.h"

namespace qb::app {

void register_programs(machine::Loader& loader, helpers::Runtime rt);

}  // namespace qb::app
