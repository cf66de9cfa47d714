/*
 * Defines the system.ini key strings and two small readers that query the gSystemIni tree afresh
 * on each call and keep nothing themselves.
 */
#include "game/system_keys.h"

#include "menu/config_trees.h"

namespace system_keys {

const char kDebugToScreen[] = "调试输出到屏幕";
const char kDebugToFile[] = "调试输出到文件";
const char kDebugFileName[] = "调试输出文件名";
const char kScriptLogFileName[] = "脚本调试输出文件名";

bool SwitchOn(const char* key) { return gSystemIni.ChildStringEquals(key, "ON"); }

bool ReadText(const char* key, char* out) { return gSystemIni.GetChildString(key, out, kPropertyTextSize); }

}  // namespace system_keys
