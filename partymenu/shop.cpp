#include "partymenu/shop.h"

CShop gShop;

bool CShop::LoadShops(const char* fileName) { return fileName != nullptr; }

bool CShop::Open(const char*) { return false; }
