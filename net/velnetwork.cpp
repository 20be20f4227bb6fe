#include "velnetwork.h"
