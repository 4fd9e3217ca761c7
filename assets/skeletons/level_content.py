"""The level content skeletons: the nine customer vehicles, the nine customers and the cabins."""
from customer_kit import CUSTOMERS, customer
from level1_wash import level1_anims, wash_layers
from level2_interior import interior as interior_2
from level2_repair import level2_anims, repair_layers
from level3_glass import glass_layers, level3_anims, level3_profile
from level3_views import views as level3_views
from level4_cabin import cabin_and_bin as level4_cabin
from level4_tyres import level4_anims, tyre_layers
from level5_decals import decal_layers, level5_anims, level5_profile
from level6_cabin import interior as interior_6
from level6_hint import pump_hint as pump_hint_6
from level6_machines import flat_pump_layers, level6_anims
from level7_paint import level7_anims, level7_profile, paint_layers, pump_hint
from level8_fitout import fitout_layers, level8_anims, level8_profile
from level8_props import props as level8_props
from level9_cabin import interior as interior_9
from level9_truck import level9_anims, level9_profile, truck_layers
from vehicle_kit import Vehicle, base_anims
from vehicle_profiles import PROFILES


def vehicles():
    out = []
    for i, p in enumerate(PROFILES):
        p = {2: level3_profile, 4: level5_profile, 6: level7_profile, 7: level8_profile, 8: level9_profile}.get(i, dict)(p)
        extra = {0: wash_layers, 1: repair_layers, 2: glass_layers, 3: tyre_layers, 4: decal_layers, 5: flat_pump_layers, 6: paint_layers, 7: fitout_layers, 8: truck_layers}.get(i)
        v = Vehicle(p).build(extra)
        anims = {0: level1_anims, 1: level2_anims, 2: level3_anims, 3: level4_anims, 4: level5_anims, 5: level6_anims, 6: level7_anims, 7: level8_anims, 8: level9_anims}.get(i, lambda _: base_anims())(v)
        xs = [x for x, _ in v.body]
        ys = [y for _, y in v.body]
        out.append((p["name"], v.rig.doc(p["name"], max(xs) - min(xs), max(ys), anims)))
    return out


def customers():
    return [(c["name"], customer(c)) for c in CUSTOMERS]


def interiors():
    return ([("interior_2", interior_2())] + level3_views() + level4_cabin() +
            [("interior_6", interior_6()), ("pump_hint_6", pump_hint_6())]) + [("pump_hint_7", pump_hint())] + [("interior_9", interior_9())] + level8_props()
