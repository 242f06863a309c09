#pragma once
// The texts service of the application layer. It holds nothing: it exists so that the
// application's services are made and released in their fixed order.
#include "foundation/Singleton.h"

class LangApi : public ObjectSingleton<LangApi> {
public:
  LangApi();
};
