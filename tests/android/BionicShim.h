// Forced into every file of the Android compile check: the few macros of the device's C
// library that Debian's Android headers use to mark the API level each call came in, which
// glibc does not have. The level is the lowest the app runs on that has all the calls used.
#pragma once

#define __ANDROID_API__ 24
#define __INTRODUCED_IN(level)
#define __DEPRECATED_IN(level)
#define __RENAME_IF_FILE_OFFSET64(name)
