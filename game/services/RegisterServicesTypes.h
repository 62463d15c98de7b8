#pragma once
// Lists the services' components and definition assets (ads, A/B features, rating) in the
// type registry. Call after the engine's and the toolkit's types.
void RegisterServicesTypes();
