// Compiled with GB2312 as the execution character set: the root name below is GB2312 bytes.
#include "menu/config_trees.h"

CPropertyNode gSystemIni(PropertyNodeType::CONTAINER, "系统信息", 0);
CPropertyNode gObjectIni(PropertyNodeType::CONTAINER, "Smith", 0);
