#include "config/texts/LangApi.h"

LangApi::LangApi() = default;
