#pragma once

// Precompiled for the windows.
#include <wx/wx.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>
