#pragma once
// Two settings of the application services, both on from the start. Nothing reads or changes
// them yet; the service exists so that its place among the services is kept.
#include "foundation/Singleton.h"

class ApiSettings : public ObjectSingleton<ApiSettings> {
public:
  ApiSettings() = default;

  bool Setting1 = true;
  bool Setting2 = true;
};
