city

background 100
asphalt 3 1 asphalt.bmp
road 0 1 road.bmp
lane 0 1 lane.bmp
crossing 0 1 crossing.bmp
stopline 0 1 stopline.bmp
arrow 0 1 arrow.bmp
sidewalk 0 1 sidewalk.bmp
curb 0 1 curb.bmp
parking 0 1 parking.bmp
manhole 0 1 manhole.bmp
building 1 1 building.bmp
rooftop 1 1 rooftop.bmp
wall 1 1 wall.bmp
tree 1 1 tree.bmp
lamp 1 1 lamp.bmp
hydrant 1 1 hydrant.bmp
barrier 1 1 barrier.bmp
water 1 1 water.bmp
exit 2 1 exit.bmp
tunnel 2 1 tunnel.bmp

vehicles 500
sedan 2 sedan1.bmp sedan2.bmp
taxi 2 taxi1.bmp taxi2.bmp
coupe 2 coupe1.bmp coupe2.bmp
cruiser 2 cruiser1.bmp cruiser2.bmp
van 2 van1.bmp van2.bmp
pickup 2 pickup1.bmp pickup2.bmp
truck 3 truck1.bmp truck2.bmp truck3.bmp
limo 3 limo1.bmp limo2.bmp limo3.bmp
