// Symbols of the automation runtime stay visible to the libraries built with hidden
// visibility (the four library builds), so one runtime serves the whole process.
#pragma once

#define DRAVIX_AUTOMATION_API __attribute__((visibility("default")))
