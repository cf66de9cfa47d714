// This file is compiled with GB2312 as its execution character set: the texts below are GB2312.
#include "engine/movie/media_notice.h"

#include <cstdio>
#include <string>

#include "engine/shell/app_shell.h"
#include "platform/dialog.h"
#include "platform/movie.h"

const char kMediaOffCaption[] = "提示";
const char kMediaOffFormat[] = "无法载入 FFmpeg 的程序库 %s，动画与音乐都已关闭。";

namespace {

// Whether the box has been shown in this run.
bool sMediaOffTold = false;

}  // namespace

bool fnTellIfMediaOff() {
  if (sMediaOffTold) return false;
  const std::string library = plat::MediaLibraryFailure();
  if (library.empty()) return false;
  sMediaOffTold = true;
  char text[512];
  std::snprintf(text, sizeof text, kMediaOffFormat, library.c_str());
  plat::ShowMessageBox(g_hWnd, text, kMediaOffCaption, plat::BoxButtons::kOk, plat::BoxIcon::kExclamation, false);
  return true;
}
