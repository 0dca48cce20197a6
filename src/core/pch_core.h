#pragma once

// Precompiled for the core: wxBase and the standard library only.
#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/string.h>
#include <wx/wxprec.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>
