#!/usr/bin/env python3
"""Writes the ambiance themes, their props and materials, and marks the level templates'
themed renderers and prop points. Re-running it rewrites the same files (idempotent)."""
import glob
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'assets')

# Reference material of each special id; renderers showing it follow the theme.
SPECIALS = {
    'LevelGrass': 'Ground', 'LevelSupport': 'Support', 'LevelTrim': 'Trim', 'LevelPiece': 'Piece',
    'LevelStone': 'Stone', 'LevelBuilding': 'Building', 'LevelBuildingB': 'BuildingB', 'LevelWood': 'Wood',
}


def rgb(h):
    h = h.lstrip('#')
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)]


# name: background, fog, {special id: (colour, emission or None)}, props {id: [(primitive, scale, position, material)]}
THEMES = {
    'DayMeadow': ('#A9D8F2', '#CFE9F7', {
        'Ground': ('#8CCB6E', None), 'Support': ('#9AA8B8', None), 'Trim': ('#6F6A78', None),
        'Piece': ('#C4CFDC', None), 'Stone': ('#D8CFC0', None), 'Building': ('#B9C6D6', None),
        'BuildingB': ('#D9B8A6', None), 'Wood': ('#C8955E', None)}),
    'DesertDusk': ('#F0925A', '#F2B47E', {
        'Ground': ('#E6C37A', None), 'Support': ('#B5774A', None), 'Trim': ('#7E3F2A', None),
        'Piece': ('#EED8AE', None), 'Stone': ('#C98B5B', None), 'Building': ('#D9A066', None),
        'BuildingB': ('#B8694A', None), 'Wood': ('#8C5A33', None)}),
    'Snow': ('#C9DDEB', '#EEF4F9', {
        'Ground': ('#F5F9FC', None), 'Support': ('#8FA7B8', None), 'Trim': ('#4E7192', None),
        'Piece': ('#D3E4F0', None), 'Stone': ('#A9BCCB', None), 'Building': ('#7E97AE', None),
        'BuildingB': ('#9FB4C6', None), 'Wood': ('#7A5C48', None)}),
    'NightNeon': ('#120A2E', '#261052', {
        'Ground': ('#2E2758', '#140A30'), 'Support': ('#1B1634', None), 'Trim': ('#FF2FB3', '#B0107A'),
        'Piece': ('#3B3574', '#0C1A40'), 'Stone': ('#4A3F80', None), 'Building': ('#231B46', '#0A3A55'),
        'BuildingB': ('#2A1B50', '#4A0A45'), 'Wood': ('#3A2A60', None)}),
}

PROP_MATS = {
    'PropTrunk': ('#8A5A34', None), 'PropLeaf': ('#4FA84A', None), 'PropFlower': ('#F07AAE', None),
    'PropCactus': ('#4E8F45', None), 'PropSandRock': ('#C77E4E', None),
    'PropPine': ('#2F6B55', None), 'PropSnow': ('#FFFFFF', None), 'PropCarrot': ('#F08A24', None),
    'PropNeonPink': ('#FF3FC0', '#D0208F'), 'PropNeonCyan': ('#3FF2FF', '#10A8C0'),
}

# Two prop ids per theme: a tall one on the joining pieces, a small one on the sections.
PROPS = {
    'DayMeadow': {
        'PropTall': ('MeadowTree', [('Cylinder', [0.35, 1.6, 0.35], [0, 0.8, 0], 'PropTrunk'),
                                    ('Sphere', [1.5, 1.4, 1.5], [0, 2.1, 0], 'PropLeaf')]),
        'PropSmall': ('MeadowBush', [('Sphere', [0.9, 0.6, 0.9], [0, 0.3, 0], 'PropLeaf'),
                                     ('Sphere', [0.3, 0.3, 0.3], [0.2, 0.6, 0.1], 'PropFlower')]),
    },
    'DesertDusk': {
        'PropTall': ('DuskCactus', [('Capsule', [0.5, 2.4, 0.5], [0, 1.2, 0], 'PropCactus'),
                                    ('Capsule', [0.32, 0.9, 0.32], [0.45, 1.4, 0], 'PropCactus')]),
        'PropSmall': ('DuskRock', [('Sphere', [1.0, 0.5, 0.8], [0, 0.2, 0], 'PropSandRock')]),
    },
    'Snow': {
        'PropTall': ('SnowPine', [('Cylinder', [0.3, 0.6, 0.3], [0, 0.3, 0], 'PropTrunk'),
                                  ('Cone', [1.5, 1.4, 1.5], [0, 1.2, 0], 'PropPine'),
                                  ('Cone', [1.0, 1.0, 1.0], [0, 2.0, 0], 'PropSnow')]),
        'PropSmall': ('Snowman', [('Sphere', [0.8, 0.8, 0.8], [0, 0.4, 0], 'PropSnow'),
                                  ('Sphere', [0.5, 0.5, 0.5], [0, 1.0, 0], 'PropSnow'),
                                  ('Cone', [0.12, 0.3, 0.12], [0, 1.0, 0.3], 'PropCarrot')]),
    },
    'NightNeon': {
        'PropTall': ('NeonPillar', [('Box', [0.3, 2.6, 0.3], [0, 1.3, 0], 'PropNeonPink'),
                                    ('Sphere', [0.5, 0.5, 0.5], [0, 2.8, 0], 'PropNeonCyan')]),
        'PropSmall': ('NeonOrb', [('Sphere', [0.55, 0.55, 0.55], [0, 0.45, 0], 'PropNeonCyan')]),
    },
}


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        f.write(json.dumps(data, indent=2, ensure_ascii=False) + '\n')


def material(colour, emission):
    m = {'$type': 'Material', 'shader': 'Lit', 'color': colour}
    if emission:
        m['colors'] = {'_EmissionColor': rgb(emission)}
        m['keywords'] = ['_EMISSION']
    return m


def main():
    for name, (colour, emission) in PROP_MATS.items():
        write(f'render/ambiance/{name}.json', material(colour, emission))
    for theme, props in PROPS.items():
        for _, (prop, parts) in props.items():
            children = [{'name': f'Part{i}', 'position': pos, 'scale': scale,
                         'components': [{'$type': 'MeshRenderer', 'primitive': prim,
                                         'materials': [f'render/ambiance/{mat}']}]}
                        for i, (prim, scale, pos, mat) in enumerate(parts)]
            write(f'templates/ambiance/{prop}.json', {'$type': 'Template', 'root': {'children': children}})
    for theme, (bg, fog, colours) in THEMES.items():
        write(f'ambiance/{theme}.json', {
            '$type': 'AmbianceDef', 'backgroundColor': bg, 'fogColor': fog,
            'specialColors': [dict({'id': sid, 'color': c}, **({'colorEmission': rgb(e) + [1.0]} if e else {}))
                              for sid, (c, e) in colours.items()],
            'specialPrefabs': [{'id': pid, 'prefab': f'@templates/ambiance/{prop}'}
                               for pid, (prop, _) in PROPS[theme].items()],
        })
    write('ambiance/Ambiances.json', {
        '$type': 'AmbiancesDef', 'ambiances': [f'ambiance/{t}' for t in THEMES],
        'specialsMatRef': [{'id': sid, 'materialRef': f'render/{mat}'} for mat, sid in SPECIALS.items()],
    })
    for path in sorted(glob.glob(os.path.join(ROOT, 'sections', '*.json')) + glob.glob(os.path.join(ROOT, 'levels', '*.json'))):
        with open(path) as f:
            data = json.load(f)
        piece = os.sep + 'levels' + os.sep in path
        mark(data['root'])
        add_props(data['root'], piece)
        with open(path, 'w') as f:
            f.write(json.dumps(data, indent=2, ensure_ascii=False) + '\n')


def mark(node):
    comps = node.get('components', [])
    renderer = next((c for c in comps if c.get('$type') == 'MeshRenderer'), None)
    themed = any(c.get('$type') == 'AmbianceSpecialColor' for c in comps)
    if renderer and not themed:
        mats = renderer.get('materials', [])
        if mats and mats[0].startswith('render/') and mats[0][7:] in SPECIALS:
            comps.append({'$type': 'AmbianceSpecialColor', 'id': SPECIALS[mats[0][7:]], 'matIdx': 0})
    for child in node.get('children', []):
        mark(child)


def add_props(root, piece):
    children = root.setdefault('children', [])
    children[:] = [c for c in children if not c.get('name', '').startswith('AmbianceProp')]
    if piece:
        floor = next((c for c in children if c.get('name') == 'Floor'), None)
        if not floor:
            return
        (x, _, z), (sx, _, sz) = floor['position'], floor['scale']
        spots = [('PropTall', x - sx / 2 + 0.5, z - sz / 2 + 0.6), ('PropTall', x + sx / 2 - 0.5, z - sz / 2 + 0.6)]
    else:
        grounds = [c for c in children if c.get('name', '').startswith('Ground') and 'scale' in c]
        spots = []
        for g in grounds[:2]:
            (x, _, z), (sx, _, sz) = g['position'], g['scale']
            if sx < 3 or sz < 3:
                continue
            spots += [('PropSmall', x - sx / 2 + 0.5, z + sz / 2 - 0.8), ('PropSmall', x + sx / 2 - 0.5, z + sz / 2 - 0.8)]
    for i, (pid, px, pz) in enumerate(spots):
        children.append({'name': f'AmbianceProp{i}', 'position': [round(px, 2), 0.0, round(pz, 2)],
                         'components': [{'$type': 'AmbiancePrefabSpawner', 'prefabId': pid}]})


if __name__ == '__main__':
    main()
