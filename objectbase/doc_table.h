// The table of cell texts lives with the documentation writers.
#pragma once

#include "docgen/docu_table.h"
