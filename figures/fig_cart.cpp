// fig_cart.cpp: cart pushers and warehousemen (least form: they do nothing yet).
#include "figures/fig_local.h"

void figCartPusherUpdate() {}
void figWarehousemanUpdate() {}
