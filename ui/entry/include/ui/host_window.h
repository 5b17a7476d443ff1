// Which window shows a document sheet. The detection lives in the page
// framework, so that the pages can ask it too; the sheet entry points keep
// their name for it.
#pragma once

#include "ui/framework/host_window.h"
