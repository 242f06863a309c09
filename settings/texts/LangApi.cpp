/*
 * Builds the service without work beyond its ObjectSingleton base.
 */
#include "settings/texts/LangApi.h"

LangApi::LangApi() = default;
