// The platform layer's base services in one include.
#pragma once
#include "types.h"
#include "error.h"
#include "heap.h"
#include "file.h"
#include "module.h"
#include "sync.h"
#include "time.h"
#include "locale.h"
#include "version.h"
#include "sysinfo.h"
#include "com.h"
#include "ini.h"
